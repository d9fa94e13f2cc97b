#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/storage/JsonMapping.h"

namespace Zendrel::Analytics {

// The analytics settings record "AnalyticsSettings" (data/settings/AnalyticsSettings.json). It holds the
// collector's API keys, so it is never logged or journaled.
struct AnalyticsSettings {
    static constexpr const char* ResourceName = "AnalyticsSettings";

    // Attribution settings; also read from the remote key "AnalyticsSettingsSingular".
    struct SingularSettings {
        bool IgnoreSubscriptionIapEvents = false;
        bool SetAttributionDataAsFirebaseCustomSignal = true;
        bool FetchRemoteConfigAfterSettingAttributionSignals = true;

        static constexpr auto JsonFields() {
            return std::tuple{
                BRIMVALE_JSON_FIELD(SingularSettings, IgnoreSubscriptionIapEvents),
                BRIMVALE_JSON_FIELD(SingularSettings, SetAttributionDataAsFirebaseCustomSignal),
                BRIMVALE_JSON_FIELD(SingularSettings, FetchRemoteConfigAfterSettingAttributionSignals)};
        }
    };

    // The SDK's own event collector.
    struct CollectorSettings {
        static constexpr const char* DevelopmentEndpoint = "https://collector-dev.zendrel.io/v1/events";

        bool Enabled = false;
        std::string ApiKey;      // release builds
        std::string TestApiKey;  // development builds
        std::string Endpoint = DevelopmentEndpoint;
        std::optional<std::vector<std::string>> PriorityEvents =
            std::vector<std::string>{"first_open", "crash", "purchase"};
        float FlushIntervalSeconds = 15.0f;
        float SessionTimeoutMinutes = 30.0f;

        const std::string& GetApiKey(bool isDebugBuild) const { return isDebugBuild ? TestApiKey : ApiKey; }

        static constexpr auto JsonFields() {
            return std::tuple{BRIMVALE_JSON_FIELD(CollectorSettings, Enabled),
                              BRIMVALE_JSON_FIELD(CollectorSettings, ApiKey),
                              BRIMVALE_JSON_FIELD(CollectorSettings, TestApiKey),
                              BRIMVALE_JSON_FIELD(CollectorSettings, Endpoint),
                              BRIMVALE_JSON_FIELD(CollectorSettings, PriorityEvents),
                              BRIMVALE_JSON_FIELD(CollectorSettings, FlushIntervalSeconds),
                              BRIMVALE_JSON_FIELD(CollectorSettings, SessionTimeoutMinutes)};
        }
    };

    // False: the after-first-scene hook does not start the remote-configuration part of the start-up.
    bool InitializeOnLoad = true;
    // True: the saved event counts are read on a worker and the manager is ready only after that read.
    bool InitializeAsynchronously = false;
    std::optional<SingularSettings> Singular;  // absent unless the record gives it
    CollectorSettings Collector;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(AnalyticsSettings, InitializeOnLoad),
                          BRIMVALE_JSON_FIELD(AnalyticsSettings, InitializeAsynchronously),
                          BRIMVALE_JSON_FIELD(AnalyticsSettings, Singular),
                          BRIMVALE_JSON_FIELD(AnalyticsSettings, Collector)};
    }

    // The record read now; none when there is no such record. A record that does not read is logged (without
    // its content) and gives the defaults.
    static std::optional<AnalyticsSettings> DefaultSettings();
    // The same, read at the next drain of main-thread work; cancelled when the token is.
    static engine::Task<std::optional<AnalyticsSettings>> GetDefaultSettingsAsync(
        engine::CancellationToken cancellationToken);
};

}  // namespace Zendrel::Analytics
