#pragma once

#include <optional>
#include <tuple>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/storage/JsonMapping.h"

namespace Zendrel::RemoteConfig {

// The SDK's remote-configuration settings record, "RemoteConfigSettings" under the settings folder.
struct RemoteConfigSettings {
    static constexpr const char* kName = "RemoteConfigSettings";

    // Create the manager at start-up even when nobody asks for it.
    bool InitializeOnLoad = true;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"initializeOnLoad", &RemoteConfigSettings::InitializeOnLoad}};
    }

    // None when the record is absent.
    static std::optional<RemoteConfigSettings> DefaultSettings();
    // Loads at the next drain of main-thread work; cancelled when the token fires first.
    static engine::Task<std::optional<RemoteConfigSettings>> GetDefaultSettingsAsync(
        engine::CancellationToken cancellationToken);
};

}  // namespace Zendrel::RemoteConfig
