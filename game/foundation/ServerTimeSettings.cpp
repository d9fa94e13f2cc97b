#include "game/foundation/ServerTimeSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "services/ServicesConfig.h"

bool ServerTimeSettings::IsAcceptableUrl(const std::string& url) {
    // The address comes from files the player can edit: a scheme like file:// would turn the time check into
    // a read of the device's files, so only the two web schemes pass, with a host and no blanks or controls.
    auto startsWith = [&](std::string_view prefix) { return url.rfind(prefix, 0) == 0; };
    size_t hostStart = 0;
    if (startsWith("https://")) {
        hostStart = 8;
    } else if (startsWith("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string ServerTimeSettings::ResolveServerUrl() {
    std::string url = engine::Settings::Load<ServerTimeSettings>(kName).ServerUrl;
    const nlohmann::ordered_json section = services::ServicesConfig::Section("serverTime");
    if (section.is_object()) {
        if (auto it = section.find("url"); it != section.end() && !it->is_null()) {
            if (it->is_string()) {
                url = it->get<std::string>();
            } else {
                engine::Log::Warning("SERVERTIME: serverTime.url COM PROBLEMA: expected a text");
            }
        }
    }
    if (!IsAcceptableUrl(url)) {
        engine::Log::Warning("SERVERTIME: ServerUrl COM PROBLEMA: not an http or https address; using " +
                             std::string(kDefaultServerUrl));
        url = kDefaultServerUrl;
    }
    return url;
}
