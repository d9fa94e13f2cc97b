#pragma once

#include <string>
#include <tuple>

#include "engine/storage/JsonMapping.h"

// The addresses behind the settings panel's links: "LinksSettings" under the settings folder. They belong to
// the deployment; a missing file gives these.
struct LinksSettings {
    static constexpr const char* kName = "LinksSettings";

    std::string FacebookUrl = "https://www.facebook.com/brimvale.game";
    std::string InstagramUrl = "https://www.instagram.com/brimvale.game";
    std::string PrivacyPolicyUrl = "https://www.brimvale.example/privacy";
    std::string WebsiteUrl = "https://www.brimvale.example/";

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(LinksSettings, FacebookUrl),
                          BRIMVALE_JSON_FIELD(LinksSettings, InstagramUrl),
                          BRIMVALE_JSON_FIELD(LinksSettings, PrivacyPolicyUrl),
                          BRIMVALE_JSON_FIELD(LinksSettings, WebsiteUrl)};
    }

    static LinksSettings Load();
};
