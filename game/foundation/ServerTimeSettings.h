#pragma once

#include <string>
#include <tuple>

#include "engine/storage/JsonMapping.h"

// Where the trusted clock is read: "ServerTimeSettings" under the settings folder. Any public site that is
// always up and sends a Date header with its HEAD answers will do; the deployment picks it.
struct ServerTimeSettings {
    static constexpr const char* kName = "ServerTimeSettings";
    static constexpr const char* kDefaultServerUrl = "https://www.google.com/";

    std::string ServerUrl = kDefaultServerUrl;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"ServerUrl", &ServerTimeSettings::ServerUrl}};
    }

    // The address to use: the record's, replaced by the services configuration's "serverTime.url" when that
    // is given (tests and offline runs point it at their own server). Only http and https addresses are
    // taken; anything else is logged and the built-in address is used.
    static std::string ResolveServerUrl();
    static bool IsAcceptableUrl(const std::string& url);
};
