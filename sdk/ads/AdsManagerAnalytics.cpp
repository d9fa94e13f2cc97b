/*
 * Builds the parameters for ad analytics events and sends them, and publishes the impression
 * counts. Reports that describe an ad by AdInfo start from its own parameters, those made without
 * one build a fresh set, and both end in LogAnalyticsEvent, the one place where a failure is
 * caught. The counts take a separate path through Set, which sends a total rather than an event.
 */
#include <string>

#include "engine/core/Log.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace Zendrel::Ads {

using Analytics::MakeParameters;

void AdsManager::LogAnalyticsEvent(const std::string& eventName, const Analytics::ParameterMap& parameters) {
    // An ad report never breaks the ad flow that makes it (the analytics manager fails its combo count
    // while it is not ready yet).
    try {
        // Instance() is inside the try as well, so a failure to obtain the manager is caught like
        // a failure to log.
        Analytics::AnalyticsManager::Instance().LogEvent(eventName, parameters);
    } catch (...) {
        // The event name in the message tells which report was lost; the caller gets no sign of
        // the failure.
        engine::Log::Exception(std::current_exception(), "[Ads] Could not report " + eventName);
    }
}

void AdsManager::LogAdRequestToAnalytics(const std::string& provider, const std::string& adFormat,
                                         const std::string& adUnit) {
    LogAnalyticsEvent("ad_requested",
                      MakeParameters({{"provider", provider}, {"ad_format", adFormat}, {"ad_unit", adUnit}}));
}

void AdsManager::LogAdLoadedToAnalytics(const AdInfo& adInfo, double loadDuration) {
    auto parameters = adInfo.GetAnalyticsParams();
    // The caller's duration only fills a gap: 2.5 is added when the ad's parameters lack
    // load_duration, a value already there wins, and 0 or less adds nothing.
    if (loadDuration > 0.0 && !parameters->Contains("load_duration"))
        parameters->Set("load_duration", loadDuration);
    LogAnalyticsEvent("ad_loaded", parameters);
}

void AdsManager::LogAdLoadFailedToAnalytics(const std::string& provider, const std::string& adFormat,
                                            const std::string& error, const std::string& adUnit) {
    LogAnalyticsEvent(
        "ad_load_failed",
        MakeParameters(
            {{"provider", provider}, {"ad_format", adFormat}, {"error", error}, {"ad_unit", adUnit}}));
}

void AdsManager::LogAdLoadTimeoutToAnalytics(const std::string& provider, const std::string& adFormat,
                                             const std::string& adUnit, int timeoutSeconds) {
    LogAnalyticsEvent("ad_load_timeout", MakeParameters({{"provider", provider},
                                                         {"ad_format", adFormat},
                                                         {"ad_unit", adUnit},
                                                         {"timeout_seconds", timeoutSeconds}}));
}

void AdsManager::LogAdOpenedToAnalytics(const AdInfo& adInfo) {
    LogAnalyticsEvent("ad_opened", adInfo.GetAnalyticsParams());
}

void AdsManager::LogAdClosedToAnalytics(const AdInfo& adInfo) {
    LogAnalyticsEvent("ad_closed", adInfo.GetAnalyticsParams());
}

void AdsManager::LogAdShowFailedToAnalytics(const AdInfo& adInfo, const std::string& error) {
    auto parameters = adInfo.GetAnalyticsParams();
    // An empty error leaves the parameters as the AdInfo gave them, so no blank error text is
    // sent.
    if (!error.empty()) parameters->Set("error", error);
    LogAnalyticsEvent("ad_show_failed", parameters);
}

void AdsManager::LogAdUnavailableToAnalytics(const std::string& provider, const std::string& adFormat) {
    LogAnalyticsEvent("ad_unavailable", MakeParameters({{"provider", provider}, {"adFormat", adFormat}}));
}

void AdsManager::LogAdErrorToAnalytics(const std::string&, const std::string&, const std::string&,
                                       const std::string&) {}

void AdsManager::SetInterstitialImpressions(int count) {
    Set("interstitial_impressions", count);
}

void AdsManager::SetRewardedImpressions(int count) {
    Set("rewarded_impressions", count);
}

void AdsManager::Set(const std::string& key, int count) {
    // Nothing here waits for the signal, so the user property may be set before the signal has
    // gone through. Both use the same key; a count of 12 goes to the first as a number and to the
    // second as the text "12".
    Core::TaskExtensions::Forget(
        RemoteConfig::RemoteConfigManager::Instance().SetCustomSignalsAsync({{key, count}}));
    Analytics::AnalyticsManager::Instance().SetUserProperty(key, std::to_string(count));
}

}  // namespace Zendrel::Ads
