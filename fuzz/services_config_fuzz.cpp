// Reads arbitrary bytes as a --services file: merged over the shipped configuration as the program does,
// every object in it read as a scripted outcome, and its "http" section as the scripted transport's answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/JsonText.h"
#include "services/ServicesConfig.h"
#include "services/SimOutcome.h"

namespace {

using Json = nlohmann::ordered_json;

const Json& Shipped() {
    static const Json base = [] {
        std::ifstream in(std::string(BRIMVALE_SOURCE_DIR) + "/data/services.json", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Json j = engine::JsonText::TryParse(text);
        return j.is_object() ? j : Json::object();
    }();
    return base;
}

void Outcomes(const Json& json, int depth) {
    if (!json.is_object() || depth > 8) return;
    (void)services::SimOutcome::FromJson(json, services::SimOutcome::Success(), "fuzz");
    for (const auto& [key, value] : json.items())
        Outcomes(value, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::RemoveAllSinks();
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Json overlay = engine::JsonText::TryParse(text);
    if (!overlay.is_object()) return 0;
    Json config = Shipped();
    services::ServicesConfig::MergeInto(config, overlay);
    Outcomes(config, 0);
    services::ServicesConfig::Set(config);
    engine::ScriptedTransport transport(services::ServicesConfig::Section("http"));
    services::ServicesConfig::Reset();
    return 0;
}
