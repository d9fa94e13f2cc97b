/*
 * Tests a simulated ad mediation service whose answers come from a JSON section or from queues
 * filled by the test. Make installs the section, creates the service and hooks up callbacks that
 * turn events into short strings; a test then issues calls, runs frames and compares the strings
 * Take returns with the expected order. Answers arrive in later frames and not inside the call, so
 * a Run has to come between a call and its check. The journal is a second record, used for counts
 * and for call arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "services/AdServices.h"
#include "services/SimMediationAdsService.h"

using services::SimMediationAdsService;
using Json = nlohmann::ordered_json;

namespace {

class SimMediationTest : public SimTest {
  protected:
    using Load = SimMediationAdsService::LoadAnswer;
    using Show = SimMediationAdsService::ShowAnswer;

    // A simulation from a "mediationAds" section whose callbacks note what arrives, as "<callback> <unit>".
    std::shared_ptr<SimMediationAdsService> Make(const char* section = "{}") {
        // The section has to be in place before FromConfig, which builds the service from it.
        services::ServicesConfig::Set(Json{{"mediationAds", Json::parse(section)}});
        auto sim = SimMediationAdsService::FromConfig();
        services::MediationCallbacks callbacks;
        auto note = [this](const char* what) {
            // The trailing pack swallows whatever else a callback passes, so one helper fits
            // callbacks that differ in their arguments after the unit.
            return [this, what](const std::string& unit, auto&&...) {
                seen_.push_back(std::string(what) + " " + unit);
            };
        };
        callbacks.sdkInitialized = [this](const services::MediationSdkConfiguration& configuration) {
            seen_.push_back("initialized " + configuration.countryCode);
        };
        callbacks.interstitialLoaded = note("loaded");
        callbacks.interstitialLoadFailed = [this](const std::string& unit,
                                                  const services::MediationError& error) {
            seen_.push_back("load failed " + unit + " " + std::to_string(error.code));
        };
        callbacks.interstitialDisplayed = note("displayed");
        callbacks.interstitialHidden = note("hidden");
        callbacks.interstitialDisplayFailed = [this](const std::string& unit,
                                                     const services::MediationError& error,
                                                     const services::MediationAdInfo&) {
            seen_.push_back("display failed " + unit + " " + std::to_string(error.code));
        };
        callbacks.interstitialRevenuePaid = [this](const std::string& unit,
                                                   const services::MediationAdInfo& ad) {
            seen_.push_back("paid " + unit + " " + ad.placement);
        };
        // Rewarded and interstitial ads note the same words for shared events, so tests tell them
        // apart by the unit name. Banners get a prefix of their own.
        callbacks.rewardedLoaded = note("loaded");
        callbacks.rewardedDisplayed = note("displayed");
        callbacks.rewardedHidden = note("hidden");
        callbacks.rewardedRevenuePaid = note("paid");
        callbacks.rewardedReceivedReward = note("reward");
        callbacks.bannerLoaded = note("banner loaded");
        callbacks.bannerLoadFailed = [this](const std::string& unit, const services::MediationError& error) {
            seen_.push_back("banner failed " + unit + " " + std::to_string(error.code));
        };
        sim->SetCallbacks(std::move(callbacks));
        return sim;
    }
    // Returns what has been noted so far and empties the list, so each check sees just the events
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(seen_, {}); }
    std::vector<std::string> seen_;
};

TEST_F(SimMediationTest, ConfiguredUnitsAnswerInOrderAndTheLastAnswerRepeats) {
    // The three answers are used in order. Without an errorCode a noFill reports 204, while the
    // networkError here carries its own code, -1001.
    auto sim = Make(R"({"initialize": {"latency": 0.5}, "countryCode": "BR",
        "units": {"u1": {"loads": [{"answer": "noFill", "latency": 0.2},
                                   {"answer": "networkError", "errorCode": -1001, "latency": 0.2},
                                   {"answer": "fill", "latency": 0.2, "revenue": 0.02}]}}})");
    sim->Initialize();
    // Initialization takes 0.5 s: nothing may arrive by 0.4 s, and the callback must have come by
    // 0.6 s.
    Run(0.4);
    EXPECT_TRUE(Take().empty());
    Run(0.2);
    EXPECT_EQ(Take(), std::vector<std::string>{"initialized BR"});
    // Four loads meet three scripted answers, so the fourth repeats the fill. Each Run of 0.25 s
    // outlasts the 0.2 s latency, which keeps one load finished before the next starts.
    for (int i = 0; i < 4; ++i) {
        const size_t before = seen_.size();
        sim->LoadInterstitial("u1");
        EXPECT_EQ(seen_.size(), before);  // never inside the call
        Run(0.25);
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"load failed u1 204", "load failed u1 -1001", "loaded u1",
                                                "loaded u1"}));
    EXPECT_TRUE(sim->IsInterstitialReady("u1"));
    // Readiness is kept by format: a filled interstitial does not make the same unit ready as a
    // rewarded ad.
    EXPECT_FALSE(sim->IsRewardedAdReady("u1"));
    // Units the section does not name answer no fill.
    sim->LoadInterstitial("unknown");
    Run(1.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"load failed unknown 204"});

    const auto loads = Journaled("mediation.load");
    // Four loads of u1 and one of the unknown unit make 5. Three of them failed: the no fill, the
    // network error and the unknown unit.
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_EQ(loads[0]["unit"], "u1");
    EXPECT_EQ(loads[0]["format"], "INTERSTITIAL");
    EXPECT_EQ(Journaled("mediation.load_failed").size(), 3u);
    EXPECT_EQ(Journaled("mediation.initialize").size(), 1u);
}

TEST_F(SimMediationTest, ShowsDisplayRewardAndCloseAsScripted) {
    auto sim = Make();
    // The reward may come before the ad closes, after it, or not at all; the other events keep
    // their order.
    const struct {
        Show::Reward reward;
        std::vector<std::string> expected;
    } cases[] = {
        {Show::Reward::During, {"displayed r", "paid r", "reward r", "hidden r"}},
        {Show::Reward::After, {"displayed r", "paid r", "hidden r", "reward r"}},
        {Show::Reward::None, {"displayed r", "paid r", "hidden r"}},
    };
    for (const auto& c : cases) {
        sim->QueueLoad("r", Load::Fill(0.1));
        sim->LoadRewardedAd("r");
        Run(0.2);
        // Drops the "loaded r" note so that the checks below see events of the show alone.
        Take();
        Show show;
        show.reward = c.reward;
        show.watchSeconds = 2.0;
        sim->QueueShow("r", show);
        sim->ShowRewardedAd("r", "resurrect");
        // Showing uses up the ad at once, before any frame has run.
        EXPECT_FALSE(sim->IsRewardedAdReady("r"));
        Run(0.1);
        EXPECT_EQ(Take().size(), 2u);  // displayed and paid at once, closed after the watch time
        // Together with the 0.1 s above this passes the 2 s watch time, so the closing events have
        // arrived.
        Run(2.0);
        auto seen = Take();
        // The earlier Take removed the first two notes to count them; they are put back in front
        // so the whole sequence can be compared.
        seen.insert(seen.begin(), {"displayed r", "paid r"});
        EXPECT_EQ(seen, c.expected);
    }
    EXPECT_EQ(Journaled("mediation.show")[0]["placement"], "resurrect");

    // A display failure, and a show of a unit that is not ready.
    sim->QueueLoad("i", Load::Fill(0.1));
    sim->LoadInterstitial("i");
    Run(0.2);
    Show failure;
    failure.kind = Show::Kind::DisplayFailure;
    failure.errorCode = -5001;
    sim->QueueShow("i", failure);
    sim->ShowInterstitial("i", "Game_Over");
    // The first show uses up the loaded ad and fails with the queued -5001. The second finds
    // nothing ready and fails with -24.
    sim->ShowInterstitial("i", "Game_Over");
    Run(0.1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"loaded i", "display failed i -5001", "display failed i -24"}));
}

TEST_F(SimMediationTest, AReadyAdMayExpire) {
    auto sim =
        Make(R"({"units": {"e": {"loads": [{"answer": "fill", "latency": 0.1, "expiresAfter": 3}]}}})");
    sim->LoadInterstitial("e");
    Run(0.2);
    EXPECT_TRUE(sim->IsInterstitialReady("e"));
    // The ad fills at 0.1 s and lasts 3 s, so it is gone by about 3.1 s; the two runs add up to
    // 3.2 s.
    Run(3.0);
    EXPECT_FALSE(sim->IsInterstitialReady("e"));
    EXPECT_EQ(Journaled("mediation.expired").size(), 1u);
}

TEST_F(SimMediationTest, BannersLoadOrFailAndJournalEveryCall) {
    auto sim = Make(R"({"units": {"b1": {"loads": [{"answer": "fill", "latency": 0.1}]},
                                  "b2": {"loads": [{"answer": "networkError", "latency": 0.1}]}},
                        "screenDensity": 3, "tablet": true, "adaptiveBannerHeight": 90})");
    sim->CreateBanner("b1", 7);
    // The banner is shown before its load has answered, and it must still count as shown once the
    // load completes.
    sim->ShowBanner("b1");
    sim->CreateBanner("b2", 1);
    Run(0.2);
    // A networkError without an errorCode of its own reports -1009.
    EXPECT_EQ(Take(), (std::vector<std::string>{"banner loaded b1", "banner failed b2 -1009"}));
    EXPECT_TRUE(sim->BannerShown("b1"));
    sim->HideBanner("b1");
    sim->SetBannerBackgroundColor("b1", 0, 0, 0, 1);
    sim->DestroyBanner("b1");
    EXPECT_FALSE(sim->BannerExists("b1"));
    EXPECT_EQ(Journaled("mediation.create_banner")[0]["position"], 7);
    for (const char* kind : {"mediation.show_banner", "mediation.hide_banner", "mediation.banner_color",
                             "mediation.destroy_banner"})
        EXPECT_EQ(Journaled(kind).size(), 1u) << kind;
    EXPECT_EQ(sim->ScreenDensity(), 3.0f);
    EXPECT_TRUE(sim->IsTablet());
    // The configured height is returned even for a width of -1.
    EXPECT_EQ(sim->AdaptiveBannerHeight(-1), 90.0f);
}

TEST_F(SimMediationTest, BadScriptEntriesAreWarnedAboutAndKeepTheirDefaults) {
    // Three bad values in one section: an unknown answer, a negative latency and text where a
    // boolean belongs. Each must bring its own warning, and none may stop the service from being
    // created.
    auto sim =
        Make(R"({"units": {"u": {"loads": [{"answer": "sometimes", "latency": -1}]}}, "tablet": "yes"})");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "unknown answer"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "latency must be a number"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "tablet must be true or false"));
    // With the bad entry back on its defaults, the load ends in a fill within 1.1 s.
    sim->LoadInterstitial("u");
    Run(1.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"loaded u"});
    // The composition root hands out the configured simulation until another is installed.
    EXPECT_NE(services::AdServices::Mediation(), nullptr);
}

}  // namespace
