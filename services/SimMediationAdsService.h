#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "services/IMediationAdsService.h"
#include "services/SimOutcome.h"

namespace services {

// The simulated mediation ad SDK. Section "mediationAds":
//   {"initialize": outcome,                // "success" after its latency, or "never"
//    "countryCode": "BR", "screenDensity": 2.625, "tablet": false, "adaptiveBannerHeight": 50,
//    "defaultLoad": load, "defaultShow": show,   // for units the section does not name
//    "units": {"<ad unit>": {"loads": [load, ...], "shows": [show, ...]}}}
// A load answer: {"answer": "fill" | "noFill" | "networkError" | "error" | "never", "latency": 1.5,
//   "errorCode": -1009, "error": "text", "revenue": 0.012, "network": "SimNetwork", "creative": "c-1",
//   "precision": "exact", "expiresAfter": 0}. No fill answers 204, a network error -1009 unless errorCode
//   says -1001 or -1000. A filled unit stays ready until it is shown or, when expiresAfter is above 0, until
//   that many seconds have passed.
// A show answer: {"answer": "display" | "displayFailure", "errorCode": -23, "error": "text",
//   "reward": "during" | "after" | "none", "watchSeconds": 5, "latency": 0}. A displayed ad reports its
//   revenue at once and closes after the watch time; "during" gives the reward just before the close,
//   "after" one frame after it. Showing a unit that is not ready fails with -24.
// Banner units use the same load answers: a created banner loads (and reports its revenue) or fails.
// The answers of a unit are used in order; the last one repeats. Times are real time (headless: game time).
// Journal: "mediation.<call>" for every call with the unit, format and placement, and "mediation.<answer>"
// for every callback (initialized, loaded, load_failed, expired, displayed, display_failed, revenue_paid,
// reward, hidden, banner_loaded, banner_load_failed).
class SimMediationAdsService final : public IMediationAdsService,
                                     public std::enable_shared_from_this<SimMediationAdsService> {
  public:
    static constexpr int kNoFill = 204;
    static constexpr int kNoConnection = -1009;
    static constexpr int kNotReady = -24;

    struct LoadAnswer {
        enum class Kind { Fill, NoFill, NetworkError, Error, Never };
        Kind kind = Kind::Fill;
        double latencySeconds = 1.0;
        int errorCode = 0;  // 0: the kind's own code
        std::string error;
        double revenue = 0.01;
        std::string network = "SimNetwork";
        std::string creative = "sim-creative";
        std::string precision = "exact";
        double expiresAfterSeconds = 0.0;

        static LoadAnswer Fill(double latency = 1.0, double revenue = 0.01) {
            LoadAnswer answer;
            answer.latencySeconds = latency;
            answer.revenue = revenue;
            return answer;
        }
        static LoadAnswer Failure(Kind kind, double latency = 1.0, int errorCode = 0) {
            LoadAnswer answer;
            answer.kind = kind;
            answer.latencySeconds = latency;
            answer.errorCode = errorCode;
            return answer;
        }
        int Code() const;
        static LoadAnswer FromJson(const nlohmann::ordered_json& json, const LoadAnswer& fallback,
                                   const std::string& where);
    };

    struct ShowAnswer {
        enum class Kind { Display, DisplayFailure };
        enum class Reward { During, After, None };
        Kind kind = Kind::Display;
        Reward reward = Reward::During;
        double watchSeconds = 5.0;
        double latencySeconds = 0.0;
        int errorCode = -23;
        std::string error = "display failed";

        static ShowAnswer FromJson(const nlohmann::ordered_json& json, const ShowAnswer& fallback,
                                   const std::string& where);
    };

    struct UnitScript {
        std::deque<LoadAnswer> loads;
        std::deque<ShowAnswer> shows;
        // The front answer was used and is kept only to repeat (queued answers: a new one replaces it).
        bool loadUsed = false;
        bool showUsed = false;
    };

    struct Script {
        SimOutcome initialize = SimOutcome::Success(1.0);
        std::string countryCode = "US";
        float screenDensity = 2.625f;
        bool tablet = false;
        float adaptiveBannerHeight = 50.0f;
        LoadAnswer defaultLoad = LoadAnswer::Failure(LoadAnswer::Kind::NoFill);
        ShowAnswer defaultShow;
        std::map<std::string, UnitScript> units;
        static Script FromJson(const nlohmann::ordered_json& section);
    };

    static std::shared_ptr<SimMediationAdsService> Create();
    static std::shared_ptr<SimMediationAdsService> Create(Script script);
    static std::shared_ptr<SimMediationAdsService> FromConfig();

    void SetCallbacks(MediationCallbacks callbacks) override;
    void Initialize() override;
    MediationSdkConfiguration Configuration() override;
    void SetUserId(const std::string& userId) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, int positionCode) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;
    void SetBannerBackgroundColor(const std::string& adUnit, float r, float g, float b, float a) override;
    float ScreenDensity() override { return _script.screenDensity; }
    bool IsTablet() override { return _script.tablet; }
    float AdaptiveBannerHeight(float width) override;

    // Tests: the next answers of a unit, before the script's own; the last answer of the two lists repeats
    // until another is queued.
    void QueueLoad(const std::string& adUnit, LoadAnswer answer);
    void QueueShow(const std::string& adUnit, ShowAnswer answer);
    void SetTablet(bool tablet) { _script.tablet = tablet; }
    int LoadCalls(const std::string& adUnit) const;
    bool BannerExists(const std::string& adUnit) const;
    bool BannerShown(const std::string& adUnit) const;

  private:
    enum class Format { Interstitial, Rewarded, Banner };
    struct UnitState {
        uint64_t generation = 0;  // every load or banner creation starts a new one
        bool ready = false;
        Format readyFormat = Format::Interstitial;
        MediationAdInfo ad;
        int loadCalls = 0;
        bool bannerExists = false;
        bool bannerShown = false;
    };

    explicit SimMediationAdsService(Script script) : _script(std::move(script)) {}
    static const char* FormatName(Format format);
    LoadAnswer NextLoad(const std::string& adUnit);
    ShowAnswer NextShow(const std::string& adUnit);
    void Load(Format format, const std::string& adUnit);
    bool IsReady(Format format, const std::string& adUnit) const;
    void Show(Format format, const std::string& adUnit, const std::string& placement);
    void Displayed(Format format, const std::string& adUnit, const MediationAdInfo& ad,
                   const ShowAnswer& answer);
    // The callbacks as they are when an answer arrives, so that answers after SetCallbacks({}) go nowhere.
    std::shared_ptr<const MediationCallbacks> Callbacks() const { return _callbacks; }

    Script _script;
    std::map<std::string, UnitScript> _queued;
    std::map<std::string, UnitState> _units;
    std::shared_ptr<const MediationCallbacks> _callbacks = std::make_shared<MediationCallbacks>();
};

}  // namespace services
