/*
 * Holds the ads settings as plain fields with start values, getters over them and a table that
 * maps them to JSON. Loading fills the fields through JsonFields and then calls OnEnable, which
 * moves older single ad units into their lists; the single-unit getters look only at those lists.
 * The manager keeps one such record as the middle source for its tunables, after the remote value
 * and before its built-in fallback.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"
#include "sdk/ads/AdProvider.h"
#include "sdk/ads/ParallelAdUnitGroup.h"

namespace Zendrel::Ads {

// The ads settings record of a deployment, "AdsSettings" under the settings folder: the provider choice, the
// ad units of each platform, cooldowns, banner and in-game ad settings. The field names are the record's own.
class AdsSettings {
  public:
    // TryLoad uses this name both to find the file and to load it, so the check and the load refer
    // to the same record.
    static constexpr const char* kName = "AdsSettings";

    // None when no record exists. A loaded record has its older single-unit fields folded into the lists.
    static std::optional<AdsSettings> TryLoad();
    // What loading does to a record: each older single-unit field that is not blank goes to the end of its
    // list and is emptied (Android interstitial, rewarded, banner, then the other platform's).
    void OnEnable();

    // The getters hand out the fields as stored, without clamping or validation, so a negative
    // number in the record reaches the caller unchanged.
    bool AutoInitialize() const { return _autoInitialize; }
    AdProvider MobileProvider() const { return _mobileProvider; }
    float AdLoadRetrySeconds() const { return _adLoadRetrySeconds; }
    bool UseInterstitialAsRewardedFallback() const { return _useInterstitialAsRewardedFallback; }
    // The cooldowns matter to the manager only when no usable remote duration exists; a remote
    // text that is not a duration counts as absent and leads here.
    double InterstitialCooldown() const { return _interstitialCooldown; }
    double InterstitialCooldownFromSessionStart() const { return _interstitialCooldownFromSessionStart; }
    double InterstitialCooldownAfterRewarded() const { return _interstitialCooldownAfterRewarded; }
    bool TryCreateBannerOnStartup() const { return _tryCreateBannerOnStartup; }
    bool DestroyBannerOnLowMemory() const { return _destroyBannerOnLowMemory; }
    int MinimumMemoryForBanners() const { return _minimumMemoryForBanners; }
    // The list getters return a reference into this record, so it must not outlive the record.
    // Copy the list when the record is a temporary, such as the direct result of TryLoad.
    const std::vector<std::string>& IntrinsicAdProvidersPriorityList() const {
        return _intrinsicAdProvidersPriorityList;
    }
    bool MetaSetAdvertiserTrackingEnabled() const { return _metaSetAdvertiserTrackingEnabled; }

    // Complete only after OnEnable: in a record filled by hand, a unit held in the older single
    // field is missing from this list until OnEnable is called.
    const std::vector<std::string>& ApplovinAndroidInterstitialAdUnitList() const {
        return _applovinAndroidInterstitialAdUnitList;
    }
    const std::vector<std::string>& ApplovinAndroidRewardedAdUnitList() const {
        return _applovinAndroidRewardedAdUnitList;
    }
    const std::vector<std::string>& ApplovinAndroidBannerAdUnitList() const {
        return _applovinAndroidBannerAdUnitList;
    }
    // The single-unit properties give the first entry of their list.
    std::optional<std::string> ApplovinAndroidInterstitialAdUnit() const {
        // Reads the list and not the older field of the same name. A list of "a" with an older "b"
        // gives "a"; an empty list with an older "b" gives "b" once folded, and nothing before
        // that.
        return First(_applovinAndroidInterstitialAdUnitList);
    }
    std::optional<std::string> ApplovinAndroidRewardedAdUnit() const {
        return First(_applovinAndroidRewardedAdUnitList);
    }
    std::optional<std::string> ApplovinAndroidBannerAdUnit() const {
        return First(_applovinAndroidBannerAdUnitList);
    }
    // The parallel groups and priority orders have no older single form, so OnEnable leaves them
    // as they were read.
    const std::vector<ParallelAdUnitGroup>& ApplovinAndroidInterstitialParallelGroups() const {
        return _applovinAndroidInterstitialParallelGroups;
    }
    const std::vector<ParallelAdUnitGroup>& ApplovinAndroidRewardedParallelGroups() const {
        return _applovinAndroidRewardedParallelGroups;
    }
    const std::vector<std::string>& ApplovinAndroidInterstitialPriorityOrder() const {
        return _applovinAndroidInterstitialPriorityOrder;
    }
    const std::vector<std::string>& ApplovinAndroidRewardedPriorityOrder() const {
        return _applovinAndroidRewardedPriorityOrder;
    }

    const std::vector<std::string>& ApplovinIosInterstitialAdUnitList() const {
        return _applovinIosInterstitialAdUnitList;
    }
    const std::vector<std::string>& ApplovinIosRewardedAdUnitList() const {
        return _applovinIosRewardedAdUnitList;
    }
    const std::vector<std::string>& ApplovinIosBannerAdUnitList() const {
        return _applovinIosBannerAdUnitList;
    }
    // Returned as a copy, so unlike the list references it stays valid after the record is gone.
    std::optional<std::string> ApplovinIosInterstitialAdUnit() const {
        return First(_applovinIosInterstitialAdUnitList);
    }
    std::optional<std::string> ApplovinIosRewardedAdUnit() const {
        return First(_applovinIosRewardedAdUnitList);
    }
    std::optional<std::string> ApplovinIosBannerAdUnit() const { return First(_applovinIosBannerAdUnitList); }
    const std::vector<ParallelAdUnitGroup>& ApplovinIosInterstitialParallelGroups() const {
        return _applovinIosInterstitialParallelGroups;
    }
    const std::vector<ParallelAdUnitGroup>& ApplovinIosRewardedParallelGroups() const {
        return _applovinIosRewardedParallelGroups;
    }
    const std::vector<std::string>& ApplovinIosInterstitialPriorityOrder() const {
        return _applovinIosInterstitialPriorityOrder;
    }
    const std::vector<std::string>& ApplovinIosRewardedPriorityOrder() const {
        return _applovinIosRewardedPriorityOrder;
    }

    bool ApplovinEnableExtraParamPISW() const { return _applovinEnableExtraParamPISW; }
    float ApplovinAdLoadTimeoutSeconds() const { return _applovinAdLoadTimeoutSeconds; }
    // The entries are text and are neither parsed nor checked here; that is left to whoever uses
    // them.
    const std::vector<std::string>& ApplovinAdUnitNoFillCooldowns() const {
        return _applovinAdUnitNoFillCooldowns;
    }
    float ApplovinInterstitialLoadDelaySeconds() const { return _applovinInterstitialLoadDelaySeconds; }
    float ApplovinRewardedLoadDelaySeconds() const { return _applovinRewardedLoadDelaySeconds; }

    static constexpr auto JsonFields() {
        // Only fields listed here take part in the JSON mapping, so a new member needs an entry as
        // well. The member names serve as the record's field names, underscore included, so
        // renaming a member changes what is read from existing records. The older single-unit
        // fields must stay listed beside their lists: without them OnEnable would find nothing to
        // fold and units in older records would be lost.
        return std::tuple{BRIMVALE_JSON_FIELD(AdsSettings, _autoInitialize),
                          BRIMVALE_JSON_FIELD(AdsSettings, _mobileProvider),
                          BRIMVALE_JSON_FIELD(AdsSettings, _adLoadRetrySeconds),
                          BRIMVALE_JSON_FIELD(AdsSettings, _useInterstitialAsRewardedFallback),
                          BRIMVALE_JSON_FIELD(AdsSettings, _interstitialCooldown),
                          BRIMVALE_JSON_FIELD(AdsSettings, _interstitialCooldownFromSessionStart),
                          BRIMVALE_JSON_FIELD(AdsSettings, _interstitialCooldownAfterRewarded),
                          BRIMVALE_JSON_FIELD(AdsSettings, _tryCreateBannerOnStartup),
                          BRIMVALE_JSON_FIELD(AdsSettings, _destroyBannerOnLowMemory),
                          BRIMVALE_JSON_FIELD(AdsSettings, _minimumMemoryForBanners),
                          BRIMVALE_JSON_FIELD(AdsSettings, _intrinsicAdProvidersPriorityList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _metaSetAdvertiserTrackingEnabled),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidInterstitialAdUnitList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidInterstitialAdUnit),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidRewardedAdUnitList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidRewardedAdUnit),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidBannerAdUnitList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidBannerAdUnit),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidInterstitialParallelGroups),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidRewardedParallelGroups),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidInterstitialPriorityOrder),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAndroidRewardedPriorityOrder),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosInterstitialAdUnitList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosInterstitialAdUnit),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosRewardedAdUnitList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosRewardedAdUnit),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosBannerAdUnitList),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosBannerAdUnit),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosInterstitialParallelGroups),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosRewardedParallelGroups),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosInterstitialPriorityOrder),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinIosRewardedPriorityOrder),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinEnableExtraParamPISW),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAdLoadTimeoutSeconds),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinAdUnitNoFillCooldowns),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinInterstitialLoadDelaySeconds),
                          BRIMVALE_JSON_FIELD(AdsSettings, _applovinRewardedLoadDelaySeconds)};
    }

    // The record's fields, public like an editor's serialised fields so that tests and tools can fill one.
    bool _autoInitialize = true;
    // With this start value the manager's default factory makes the dummy provider; the record has
    // to name ApplovinMax to get the mediation one.
    AdProvider _mobileProvider = AdProvider::IronSource;
    float _adLoadRetrySeconds = 30.0f;
    // Lets an interstitial stand in when a rewarded ad is asked for and none is ready.
    bool _useInterstitialAsRewardedFallback = true;
    double _interstitialCooldown = 0.0;
    double _interstitialCooldownFromSessionStart = 0.0;
    double _interstitialCooldownAfterRewarded = 0.0;
    bool _tryCreateBannerOnStartup = false;
    // The manager consults this setting when memory runs low; when the answer is false, it leaves
    // the banner alone.
    bool _destroyBannerOnLowMemory = true;
    int _minimumMemoryForBanners = 0;
    // The order of the entries carries the priority, so keep it when editing or copying the list.
    std::vector<std::string> _intrinsicAdProvidersPriorityList{"GoogleMobileAds", "Anzu"};
    bool _metaSetAdvertiserTrackingEnabled = true;
    std::vector<std::string> _applovinAndroidInterstitialAdUnitList;
    // Input from older records only. Being optional, it tells an absent field from a blank one,
    // though the fold skips both; after a fold it holds an empty string, not nothing. Read the
    // unit through the list or its getter.
    std::optional<std::string> _applovinAndroidInterstitialAdUnit;
    std::vector<std::string> _applovinAndroidRewardedAdUnitList;
    std::optional<std::string> _applovinAndroidRewardedAdUnit;
    std::vector<std::string> _applovinAndroidBannerAdUnitList;
    std::optional<std::string> _applovinAndroidBannerAdUnit;
    std::vector<ParallelAdUnitGroup> _applovinAndroidInterstitialParallelGroups;
    std::vector<ParallelAdUnitGroup> _applovinAndroidRewardedParallelGroups;
    std::vector<std::string> _applovinAndroidInterstitialPriorityOrder;
    std::vector<std::string> _applovinAndroidRewardedPriorityOrder;
    std::vector<std::string> _applovinIosInterstitialAdUnitList;
    // Folded on its own: the units of one platform never end up in the lists of the other.
    std::optional<std::string> _applovinIosInterstitialAdUnit;
    std::vector<std::string> _applovinIosRewardedAdUnitList;
    std::optional<std::string> _applovinIosRewardedAdUnit;
    std::vector<std::string> _applovinIosBannerAdUnitList;
    std::optional<std::string> _applovinIosBannerAdUnit;
    std::vector<ParallelAdUnitGroup> _applovinIosInterstitialParallelGroups;
    std::vector<ParallelAdUnitGroup> _applovinIosRewardedParallelGroups;
    std::vector<std::string> _applovinIosInterstitialPriorityOrder;
    std::vector<std::string> _applovinIosRewardedPriorityOrder;
    bool _applovinEnableExtraParamPISW = false;
    float _applovinAdLoadTimeoutSeconds = 0.0f;
    std::vector<std::string> _applovinAdUnitNoFillCooldowns;
    float _applovinInterstitialLoadDelaySeconds = 0.0f;
    float _applovinRewardedLoadDelaySeconds = 0.0f;

  private:
    // Calling front() on an empty vector is undefined behaviour, so an empty list gives no value
    // instead. An entry that is itself blank is still returned.
    static std::optional<std::string> First(const std::vector<std::string>& list) {
        if (list.empty()) return std::nullopt;
        return list.front();
    }
};

}  // namespace Zendrel::Ads

// The provider is written by name ("ApplovinMax"); its number is read too.
namespace engine::json_detail {
// This specialisation has to be declared before anything maps AdsSettings to or from JSON. Keeping
// it in the same header as the class means that code which includes the class also sees it.
template <>
struct Codec<Zendrel::Ads::AdProvider> {
    // Takes an integer from 0 to 2 or one of the three names; other input, such as a fraction or a
    // boolean, is a mismatch.
    static void Read(const Json& j, Zendrel::Ads::AdProvider& out);
    // Gives the name even when the value was read from a number, so a record that is read and
    // written again changes to the named form.
    static Json Write(Zendrel::Ads::AdProvider v);
};
}  // namespace engine::json_detail
