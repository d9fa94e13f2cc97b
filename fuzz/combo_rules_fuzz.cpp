// Reads arbitrary bytes as the analytics event-count file and as remote combo rules. Counts that read must
// be written and read back to the same counts; rules either read or say why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/storage/JsonText.h"
#include "sdk/analytics/EventComboTracker.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zendrel::Analytics::EventComboTracker;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        if (auto counts = EventComboTracker::ParseCounts(text)) {
            const std::string written = EventComboTracker::SerializeCounts(*counts);
            auto again = EventComboTracker::ParseCounts(written);
            Require(again.has_value() && again->size() == counts->size());
            for (const auto& [name, value] : *counts) {
                const double other = again->at(name);
                Require(other == value || (std::isnan(other) && std::isnan(value)));
            }
            Require(EventComboTracker::SerializeCounts(*again) == written);
        }
    } catch (const std::exception&) {
    }
    const auto json = engine::JsonText::TryParse(text);
    if (!json.is_discarded()) {
        std::string error;
        const auto rules = EventComboTracker::ParseComboRules(json, &error);
        Require(rules.has_value() != !error.empty());
    }
    return 0;
}
