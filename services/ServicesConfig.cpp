/*
 * Holds one process-wide JSON object, replaced by Set and read whole through All or by section.
 */
#include "services/ServicesConfig.h"

namespace services {
namespace {
nlohmann::ordered_json& Config() {
    static auto* c = new nlohmann::ordered_json(nlohmann::ordered_json::object());
    return *c;
}
}  // namespace

void ServicesConfig::Set(nlohmann::ordered_json config) {
    Config() = config.is_object() ? std::move(config) : nlohmann::ordered_json::object();
}

// Refers to the live object, so a later Set or Reset changes what the caller sees; Section returns
// a copy instead.
const nlohmann::ordered_json& ServicesConfig::All() {
    return Config();
}

nlohmann::ordered_json ServicesConfig::Section(std::string_view name) {
    auto& c = Config();
    auto it = c.find(std::string(name));
    if (it == c.end() || !it->is_object()) return nlohmann::ordered_json::object();
    return *it;
}

void ServicesConfig::Reset() {
    Config() = nlohmann::ordered_json::object();
}

// Base {"a":{"x":1,"y":2},"b":3} with overlay {"a":{"y":5},"b":{"z":4}} gives
// {"a":{"x":1,"y":5},"b":{"z":4}}. Arrays are replaced whole, and a null in the overlay is stored
// rather than removing the key.
void ServicesConfig::MergeInto(nlohmann::ordered_json& base, const nlohmann::ordered_json& overlay) {
    if (!base.is_object() || !overlay.is_object()) {
        base = overlay;
        return;
    }
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        auto existing = base.find(it.key());
        if (existing != base.end() && existing->is_object() && it.value().is_object()) {
            MergeInto(*existing, it.value());
        } else {
            base[it.key()] = it.value();
        }
    }
}

}  // namespace services
