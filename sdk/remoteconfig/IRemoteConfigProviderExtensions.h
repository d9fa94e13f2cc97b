/*
 * Turns the try-reads of a provider into plain values with a fallback named by the caller. Each
 * getter makes one try-read and uses defaultValue only when the result is false, so a stored
 * false, 0 or empty text wins over the default.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/remoteconfig/IRemoteConfigProvider.h"

namespace Zendrel::RemoteConfig {

// Getters with the caller's default, used wherever the game reads configuration.
class IRemoteConfigProviderExtensions {
  public:
    static bool GetBool(const IRemoteConfigProvider& provider, std::string_view key, bool defaultValue) {
        bool value = false;
        return provider.TryGetBool(key, value) ? value : defaultValue;
    }
    // With a default of 5, a key holding 0 gives 0 and a missing key gives 5. A number the
    // provider narrows still counts as found, so use GetLong for values that may not fit in 32
    // bits.
    static int32_t GetInt(const IRemoteConfigProvider& provider, std::string_view key, int32_t defaultValue) {
        int32_t value = 0;
        return provider.TryGetInt(key, value) ? value : defaultValue;
    }
    static int64_t GetLong(const IRemoteConfigProvider& provider, std::string_view key,
                           int64_t defaultValue) {
        int64_t value = 0;
        return provider.TryGetLong(key, value) ? value : defaultValue;
    }
    static float GetFloat(const IRemoteConfigProvider& provider, std::string_view key, float defaultValue) {
        float value = 0.0f;
        return provider.TryGetFloat(key, value) ? value : defaultValue;
    }
    // A found absent text (an absent value among the defaults) is returned as absent, not as the default.
    static std::optional<std::string> GetString(const IRemoteConfigProvider& provider, std::string_view key,
                                                std::optional<std::string> defaultValue) {
        std::optional<std::string> value;
        return provider.TryGetString(key, value) ? value : defaultValue;
    }
    // T must be default-constructible and copyable. The fallback is all or nothing: members
    // missing from the JSON are not filled in from defaultValue, because the read never sees it.
    template <typename T>
    static T GetObject(const IRemoteConfigProvider& provider, std::string_view key, T defaultValue) {
        T value{};
        return provider.TryGetObject(key, value) ? value : defaultValue;
    }
};

}  // namespace Zendrel::RemoteConfig
