// Reads arbitrary bytes as each settings record (through the settings folder, as the game does) and as each
// catalog record. A bad file must give the compiled defaults or a clear error, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/JsonMapping.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Settings.h"
#include "game/bosses/ConquistasChefes.h"
#include "game/foundation/CarData.h"
#include "game/foundation/CharacterSpriteData.h"
#include "game/foundation/GenericCarData.h"
#include "game/foundation/ResourceLoader.h"
#include "game/foundation/ServerTimeSettings.h"
#include "sdk/consent/UMPSettings.h"

namespace {

// Memory-backed when the machine has it: every input is written to a file and read back.
std::filesystem::path ScratchFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// One folder for this process, made for each input and removed after it (libFuzzer may end the process
// without exit hooks).
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        ScratchFolder() / ("brimvale-records-fuzz-" + std::to_string(::getpid()));
    return folder;
}

template <typename Record>
void LoadSetting(const char* name, std::string_view bytes) {
    {
        std::ofstream out(Folder() / (std::string(name) + ".json"), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    (void)engine::Settings::Load<Record>(name);
}

template <typename Record>
void Map(const nlohmann::ordered_json& json) {
    Record record{};
    try {
        engine::FromJson(json, record);
    } catch (const engine::JsonMappingError&) {
        return;
    }
    // What reads writes back to text that reads again.
    Record again{};
    engine::FromJson(engine::ToJson(record), again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::RemoveAllSinks();
        engine::Settings::SetFolder(Folder());
        return true;
    }();
    (void)ready;
    struct Scratch {
        Scratch() { std::filesystem::create_directories(Folder()); }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        }
    } scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadSetting<ServerTimeSettings>("ServerTimeSettings", bytes);
    LoadSetting<ConquistasChefes>("ConquistasChefes", bytes);
    LoadSetting<UMPSettings>("UMPSettings", bytes);

    const auto json = engine::JsonText::TryParse(bytes);
    if (json.is_discarded()) return 0;
    Map<GenericCarData>(json);
    Map<CarData>(json);
    Map<CharacterSpriteData>(json);
    Map<ResourceLoader>(json);
    return 0;
}
