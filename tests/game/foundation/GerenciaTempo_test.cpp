/*
 * Tests the boot component that holds the menu back until trusted time, analytics and consent are
 * settled, and that also refreshes the server time. A test starts a fresh engine with scripted
 * services, loads the Boot scene, which sends the first time request, and may then start the gate
 * by hand. Frames are stepped while the test supplies answers through the transport and the
 * analytics object. A scene listener stamps when the menu loads, and that moment is measured from
 * the gate's start. Scripts must be set after Fresh, which replaces them, and before the gate
 * starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TrustedTimeFixture.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/TapArea.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/InicializadoresDeAds.h"
#include "game/foundation/TentarInternet.h"
#include "sdk/core/AInitializable.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"
#include "services/SimConsentService.h"

namespace {

using engine::HttpResult;
using services::SimConsentService;
using services::SimOutcome;

// The analytics start-up as the gate sees it: ready when the test says so.
class ScriptedAnalytics : public Zendrel::Core::AInitializable {
  public:
    // Called before the boot or in the middle of the gate's wait; both cases are used below.
    void Ready() { SetIsInitialized(true); }
};

class RecordingAds : public InicializadoresDeAds {
  public:
    void InicializaGoogleMobileAds() override {
        // Recorded before the throw, so a failed start still leaves this one name in the list. The
        // missing second name then shows that the gate stopped there.
        calls.push_back("GoogleMobileAds");
        if (fail) throw std::runtime_error("ads failed to start");
    }
    void InicializaGoogleMobileAdsNative() override { calls.push_back("GoogleMobileAdsNative"); }
    std::vector<std::string> calls;
    bool fail = false;
};

// A consent service whose update is cancelled from inside, not by the gate.
class SelfCancellingConsent : public services::IConsentService {
  public:
    void RequestConsentInfoUpdate(const services::ConsentRequestParameters&, Completion) override {
        // The same exception type as a real cancellation, so the gate has to tell them apart: this
        // one is logged as an exception and the menu still opens, while disabling the component
        // logs none and keeps the menu closed.
        throw engine::OperationCanceledException("the consent service gave up");
    }
    void LoadAndShowConsentFormIfRequired(Completion) override {}
    bool CanRequestAds() override { return false; }
    void ShowPrivacyOptionsForm(Completion) override {}
    void ResetConsentInformation() override {}
    bool IsConsentFormAvailable() override { return false; }
};

// A date header that falls on a Sunday, so a refresh answered with it also turns domingoDuplo on.
constexpr const char* kSunday = "Sun, 06 Nov 1994 08:49:37 GMT";

// Installs its scripted services through static hooks and takes them out again after each test.
// Times are read from the engine's unscaled clock, which moves as frames are stepped.
class GerenciaTempoTest : public TrustedTimeTest {
  protected:
    void SetUp() override {
        TrustedTimeTest::SetUp();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Fresh();
    }
    // A new launch: fresh engine, clients and scripts (table cases start from here).
    void Fresh() {
        StartEngine();
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        services::PlayerServices::Reset();
        analytics_ = std::make_shared<ScriptedAnalytics>();
        GerenciaTempo::SetAnalyticsForTests(analytics_);
        ads_ = std::make_shared<RecordingAds>();
        InicializadoresDeAds::Instala(ads_);
        // An empty scene: the tests need only the moment it is loaded.
        engine::SceneManager::RegisterScene("Menu", [] {});
        engine::SceneManager::RegisterScene(
            "Boot", [] { engine::GameObject::Create("GerenciaTempo").AddComponent<GerenciaTempo>(); });
        // Table cases share one fixture object. A stamp left from the previous case would end the
        // next case's loop at once and be measured against the wrong start.
        menuAt_.reset();
        engine::SceneManager::AddLoadedListener([this](const std::string& name) {
            if (name == "Menu") menuAt_ = engine::Time::unscaledTime();
        });
        // By default consent succeeds at once and asks for no form. This also creates the service
        // that tests queue outcomes on.
        SetConsentLatency(0.0);
        // Last, so messages from the set-up do not enter the exact exception counts.
        log_->Clear();
    }
    void TearDown() override {
        TrustedTimeTest::TearDown();
        // These hooks outlive the fixture, so they are emptied here; otherwise a later test in the
        // same program would meet this test's objects.
        GerenciaTempo::SetAnalyticsForTests(nullptr);
        InicializadoresDeAds::Instala(nullptr);
        services::PlayerServices::Reset();
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
    }

    void SetConsentLatency(double seconds) {
        SimConsentService::Script script;
        script.formRequired = false;
        script.update = SimOutcome::Success(seconds);
        // A new service replaces the old one, and outcomes queued on the old one are lost. Set the
        // latency before queueing.
        consent_ = SimConsentService::Create(script);
        services::PlayerServices::SetConsent(consent_);
    }

    // The boot scene's first frame: GerenciaTempo enabled (its first time check sent) and the menu preload
    // started.
    GerenciaTempo& Boot() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Boot"));
        Frame();
        EXPECT_NE(GerenciaTempo::Instance.get(), nullptr);
        return *GerenciaTempo::Instance;
    }
    void StartGate() {
        // Stamped before OnStart, so that whatever OnStart does at once counts as second 0.
        gateAt_ = engine::Time::unscaledTime();
        GerenciaTempo::Instance->OnStart();
    }
    double SinceGate() const { return engine::Time::unscaledTime() - gateAt_; }
    // Frames until `seconds` after the gate started.
    void RunUntil(double seconds) {
        // Added-up frame times can end slightly short of a whole second; the small slack avoids
        // running one frame too many.
        while (SinceGate() < seconds - 1e-9)
            Frame();
    }
    std::optional<double> MenuAfterGate() const {
        if (!menuAt_) return std::nullopt;
        return *menuAt_ - gateAt_;
    }

    std::shared_ptr<ScriptedAnalytics> analytics_;
    std::shared_ptr<RecordingAds> ads_;
    std::shared_ptr<SimConsentService> consent_;
    double gateAt_ = 0.0;
    std::optional<double> menuAt_;
};

TEST_F(GerenciaTempoTest, TheMenuWaitsForTheLastOfItsConditions) {
    struct Case {
        const char* what;
        std::optional<double> timeAt;  // when the time server answers (nullopt: no network)
        double analyticsAt;
        double consentLatency;
        std::optional<double> menuAt;  // nullopt: never
        bool offlineThen;
    };
    // The expected time is the latest of a 3 s minimum, the time answer capped at 6 s, analytics
    // and consent. For the last row that is max(3, 2, 3.5, 1) = 3.5; with no network and analytics
    // at 7 it is max(3, 6, 7, 0) = 7. An answer after the cap leaves the game offline.
    const Case cases[] = {
        {"all at once", 0.0, 0.0, 0.0, 3.0, false},
        {"no network", std::nullopt, 0.0, 0.0, 6.0, true},
        {"trusted time late", 4.5, 0.0, 0.0, 4.5, false},
        {"trusted time after the cap", 8.0, 0.0, 0.0, 6.0, true},
        {"analytics late", 0.0, 4.0, 0.0, 4.0, false},
        {"consent late", 0.0, 0.0, 5.0, 5.0, false},
        {"no network and analytics later than the cap", std::nullopt, 7.0, 0.0, 7.0, true},
        {"consent first, then time, then analytics", 2.0, 3.5, 1.0, 3.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // After Fresh, which has just set the latency back to 0, and before Boot, so the gate
        // finds the right service.
        SetConsentLatency(c.consentLatency);
        Boot();
        // Only possible after Boot, which sent the request that fails here.
        if (!c.timeAt) transport_->Fail(HttpResult::ConnectionError);
        StartGate();

        bool answered = false, ready = false;
        // The 10 s limit turns a menu that never opens into a failed assertion instead of an
        // endless loop.
        while (SinceGate() < 10.0 && !menuAt_) {
            // Answers are handed over before the frame that should notice them. In the row with
            // 8.0 the menu opens at 6 and ends the loop, so that answer is never sent.
            if (c.timeAt && !answered && SinceGate() >= *c.timeAt - 1e-9) {
                transport_->Answer(200, kSunday);
                answered = true;
            }
            if (!ready && SinceGate() >= c.analyticsAt - 1e-9) {
                analytics_->Ready();
                ready = true;
            }
            Frame();
        }
        ASSERT_EQ(MenuAfterGate().has_value(), c.menuAt.has_value());
        // The tolerance is two and a half frames at 60 per second, about 0.042 s. It applies in
        // both directions, so the next line separately forbids opening before the 3 s minimum.
        EXPECT_NEAR(*MenuAfterGate(), *c.menuAt, 2.5 / 60.0);
        EXPECT_GE(*MenuAfterGate(), 3.0 - 1e-6);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
        EXPECT_EQ(GerenciaTempo::Instance->offline(), c.offlineThen);
        EXPECT_EQ(ads_->calls, (std::vector<std::string>{"GoogleMobileAds", "GoogleMobileAdsNative"}));
        // Kept across the load: the clock still answers in the menu.
        EXPECT_TRUE(GerenciaTempo::Instance);
    }
}

TEST_F(GerenciaTempoTest, AnalyticsThatNeverStartsHoldsTheMenuBack) {
    Boot();
    transport_->Answer(200, kSunday);
    StartGate();
    // Five times the 6 s cap on trusted time: analytics has no cap of its own. Time and consent
    // are already settled here, so analytics alone keeps the menu closed.
    RunUntil(30.0);
    EXPECT_FALSE(menuAt_);
    analytics_->Ready();
    Frames(3);
    EXPECT_TRUE(menuAt_);
}

TEST_F(GerenciaTempoTest, FailuresOpenTheMenuWithoutTheAdSdks) {
    struct Case {
        const char* what;
        bool throwingConsent;
        bool selfCancellingConsent;
        bool failingAds;
    };
    const Case cases[] = {
        {"the consent service throws", true, false, false},
        {"the consent update cancels itself", false, true, false},
        {"the ad SDK fails to start", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Queued after Fresh, since Fresh creates the service that consent_ points to.
        if (c.throwingConsent) consent_->QueueUpdate(SimOutcome::ThrowsAtOnce("consent exploded"));
        if (c.selfCancellingConsent)
            services::PlayerServices::SetConsent(std::make_shared<SelfCancellingConsent>());
        ads_->fail = c.failingAds;
        analytics_->Ready();
        Boot();
        transport_->Answer(200, kSunday);
        StartGate();
        // Runs past both the 3 s opening and the 6 s cap, so the exact count below would also
        // catch a second exception logged late.
        RunUntil(7.0);
        ASSERT_TRUE(MenuAfterGate());
        EXPECT_NEAR(*MenuAfterGate(), 3.0, 2.5 / 60.0);
        EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);
        // A consent failure skips the ad start altogether. A failing ad SDK has already recorded
        // its first call, and the native one is not tried after it.
        const std::vector<std::string> expectedAds =
            c.failingAds ? std::vector<std::string>{"GoogleMobileAds"} : std::vector<std::string>{};
        EXPECT_EQ(ads_->calls, expectedAds);
    }
}

TEST_F(GerenciaTempoTest, AConsentErrorIsNotAFailureOfTheGate) {
    // An error reported as an outcome, not thrown. The gate treats it as an answer, so both ad
    // starts still run, unlike in the test above.
    consent_->QueueUpdate(SimOutcome::Failure(2, "offline"));
    analytics_->Ready();
    Boot();
    transport_->Answer(200, kSunday);
    StartGate();
    RunUntil(4.0);
    ASSERT_TRUE(MenuAfterGate());
    EXPECT_NEAR(*MenuAfterGate(), 3.0, 2.5 / 60.0);
    EXPECT_EQ(ads_->calls.size(), 2u);
    // The consent flow's own report only.
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "offline (code 2)"));
}

TEST_F(GerenciaTempoTest, AConsentServiceThatNeverAnswersOrThrowsGoesOnAsARefusal) {
    struct Case {
        const char* what;
        SimOutcome update;
        SimOutcome form;  // shown: the form is required
        double menuAt;
        const char* logged;
    };
    // Silence, from the update or from the form, is cut off at 6 s. A form that throws ends the
    // wait at once, so the menu is back at the 3 s minimum.
    const Case cases[] = {
        {"the update never answers", SimOutcome::NeverAnswers(), SimOutcome::Success(), 6.0,
         "no consent answer within 6 s; going on as a refusal"},
        {"the form never answers", SimOutcome::Success(), SimOutcome::NeverAnswers(), 6.0,
         "no consent answer within 6 s; going on as a refusal"},
        {"the form throws", SimOutcome::Success(), SimOutcome::ThrowsAtOnce("form exploded"), 3.0,
         "consent update failed; going on as a refusal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SimConsentService::Script script;
        // The fixture's usual script needs no form; without this the form outcomes in the table
        // would never be reached.
        script.formRequired = true;
        script.update = c.update;
        script.form = c.form;
        consent_ = SimConsentService::Create(script);
        services::PlayerServices::SetConsent(consent_);
        analytics_->Ready();
        Boot();
        transport_->Answer(200, kSunday);
        StartGate();
        RunUntil(10.0);
        ASSERT_TRUE(MenuAfterGate());
        EXPECT_NEAR(*MenuAfterGate(), c.menuAt, 2.5 / 60.0);
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, c.logged));
        // Nothing granted: ads may not be personalised.
        EXPECT_FALSE(consent_->CanRequestAds());
        // Going on as a refusal still starts both ad SDKs. That differs from an update that throws
        // at once, after which neither is started.
        EXPECT_EQ(ads_->calls.size(), 2u);
    }
}

TEST_F(GerenciaTempoTest, DisablingDuringTheWaitKeepsTheMenuClosedAndStopsTheChecks) {
    analytics_->Ready();
    GerenciaTempo& gerencia = Boot();
    transport_->Fail(HttpResult::ConnectionError);
    StartGate();
    RunUntil(1.0);
    // At 1 s the gate is still inside its 3 s minimum and the time check has failed, so both the
    // menu and a repeat check are pending.
    gerencia.setEnabled(false);
    // Long enough for the 30 s retry to come due, so a count still at 1 shows that the retry was
    // stopped too.
    RunUntil(60.0);
    EXPECT_FALSE(menuAt_);
    EXPECT_EQ(transport_->sent.size(), 1u);
    // Cancelling by disabling is a normal end and is not logged as an exception.
    EXPECT_EQ(log_->Count(engine::LogLevel::Exception), 0u);
    EXPECT_TRUE(ads_->calls.empty());
}

TEST_F(GerenciaTempoTest, DoubleSundayIsSundayOrMondayBeforeSix) {
    // The first two rows fix the edge: 05:59:59 on Monday still counts, 06:00:00 does not. The
    // Tuesday row shows that early hours count on Monday alone.
    const std::pair<const char*, bool> cases[] = {
        {"2026-01-05T05:59:59Z", true},   // Monday
        {"2026-01-05T06:00:00Z", false},  // Monday
        {"2026-01-03T12:00:00Z", false},  // Saturday
        {"2026-01-04T00:00:00Z", true},   // Sunday
        {"2026-01-04T23:59:59Z", true},   // Sunday
        {"2026-01-06T03:00:00Z", false},  // Tuesday
    };
    for (const auto& [iso, expected] : cases) {
        SCOPED_TRACE(iso);
        EXPECT_EQ(GerenciaTempo::EhDomingoDuplo(Utc(iso)), expected);
    }
}

TEST_F(GerenciaTempoTest, TheRefreshOnEnableSetsDoubleSundayFromTheTrustedClock) {
    // The device says Saturday; the trusted clock says Monday 05:59.
    clock_->SetUtcTicks(Utc("2026-01-03T12:00:00Z").Ticks());
    GerenciaTempo& gerencia = Boot();
    EXPECT_TRUE(gerencia.isRefreshingServerTime());
    // Before the answer the component is offline, and the device's Saturday gives false. The true
    // expected further down can therefore come only from the server's date.
    EXPECT_FALSE(gerencia.domingoDuplo());
    EXPECT_TRUE(gerencia.offline());
    transport_->Answer(200, "Mon, 05 Jan 2026 05:59:00 GMT");
    Frames(2);
    EXPECT_FALSE(gerencia.offline());
    EXPECT_TRUE(gerencia.domingoDuplo());
    EXPECT_FALSE(gerencia.isRefreshingServerTime());
    EXPECT_EQ(gerencia.cronometroDoJogo().DayOfWeek(), engine::DayOfWeek::Monday);
}

TEST_F(GerenciaTempoTest, TryAgainWhileTheFirstRefreshWaitsChecksAtOnce) {
    GerenciaTempo& gerencia = Boot();
    transport_->Fail(HttpResult::ConnectionError);
    // About one second at 60 frames per second. The first refresh is still running, but it is
    // waiting for its retry and has sent nothing new.
    Frames(60);
    ASSERT_TRUE(gerencia.isRefreshingServerTime());
    ASSERT_EQ(transport_->sent.size(), 1u);

    // Not 30 s later: now.
    gerencia.RefreshServerTime();
    EXPECT_EQ(transport_->sent.size(), 2u);
    // A second tap joins the check under way.
    gerencia.RefreshServerTime();
    EXPECT_EQ(transport_->sent.size(), 2u);

    // One answer settles both the refresh begun at boot and the one asked for by tap, which is why
    // isRefreshingServerTime ends up false.
    transport_->Answer(200, kSunday);
    Frames(2);
    EXPECT_FALSE(gerencia.offline());
    EXPECT_TRUE(gerencia.domingoDuplo());
    EXPECT_FALSE(gerencia.isRefreshingServerTime());
}

TEST_F(GerenciaTempoTest, TheTryAgainButtonTakesOneTapAndShrinksAway) {
    GerenciaTempo& gerencia = Boot();
    transport_->Fail(HttpResult::ConnectionError);
    Frames(2);
    auto& botao = engine::GameObject::Create("Tentar");
    auto& area = botao.AddComponent<engine::ui::TapArea>();
    auto& tentar = botao.AddComponent<TentarInternet>();
    // The script acts on these two references: the area it disables and the object it shrinks.
    // They are set by hand because the button is built here, not loaded from a scene.
    tentar.col = &area;
    tentar.botao = &botao;

    tentar.Tentar();
    tentar.Tentar();
    // The failed request from the boot plus one for the first tap. The second call sends nothing.
    EXPECT_EQ(transport_->sent.size(), 2u);
    EXPECT_FALSE(area.enabled());
    EXPECT_TRUE(gerencia.isRefreshingServerTime());
    // Still visible after 0.3 s and exactly 0 after 0.5 s, so the shrink has to end between those
    // two points.
    RunSeconds(0.3);
    EXPECT_GT(botao.transform().localScale().x, 0.0f);
    RunSeconds(0.2);
    EXPECT_EQ(botao.transform().localScale().x, 0.0f);
}

TEST_F(GerenciaTempoTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsState) {
    GerenciaTempo& first = Boot();
    transport_->Answer(200, kSunday);
    Frames(2);
    ASSERT_TRUE(first.domingoDuplo());
    // Kept to compare later: a copy that started its own menu preload would replace this
    // operation.
    const auto preload = first.menuSceneLoadOperation();

    auto& copy = engine::GameObject::Create("GerenciaTempo (2)");
    copy.AddComponent<GerenciaTempo>();
    // The copy is given two frames to remove itself before the look-up by name.
    Frames(2);
    // Compared by address, so the test fails if the copy takes over Instance, even with equal
    // state.
    EXPECT_EQ(GerenciaTempo::Instance.get(), &first);
    EXPECT_EQ(engine::GameObject::Find("GerenciaTempo (2)"), nullptr);
    EXPECT_TRUE(first.domingoDuplo());
    EXPECT_EQ(first.menuSceneLoadOperation(), preload);
    // No second background loop: one request so far.
    EXPECT_EQ(transport_->sent.size(), 1u);
}

}  // namespace
