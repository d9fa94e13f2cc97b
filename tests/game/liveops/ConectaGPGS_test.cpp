/*
 * Runs the menu's sign-in object against a scripted games service and checks what it asks,
 * remembers and reports over several launches in one process. Launch throws away the previous
 * object and statics, rereads the preferences from disk and builds a fresh menu. The journal of
 * service calls starts anew with it, while the recorded analytics events keep adding up through
 * the whole test. So journal checks speak of the latest launch and UserIdsSent speaks of the
 * total. Analytics must be ready before the first launch, which SetUp waits for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LiveOpsFixture.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/Nuvem.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/liveops/ConectaGPGS.h"
#include "game/liveops/ConectaGPGSConfig.h"
#include "game/liveops/SocialLogin.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "services/SimGamesService.h"
#include "tests/sdk/analytics/RecordingLogger.h"

namespace {

using services::GamesServiceStatus;
using services::SimGamesService;
using services::SimOutcome;
using Analytics = Zendrel::Analytics::AnalyticsManager;

class SignInTest : public LiveOpsTest {
  protected:
    // Prepares analytics with a recording logger, then a service script for a device that is not
    // signed in and whose player accepts. Tests change the script before Launch, since Launch
    // hands it to the service it creates.
    void SetUp() override {
        LiveOpsTest::SetUp();
        Analytics::SetDefaultEventComboSaveFilePath((dir_ / "counts.data").string());
        auto loggers = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        logger_ = std::make_shared<RecordingLogger>(&events_, "rec");
        loggers->RegisterLogger(logger_);
        // The recorder is registered and installed before initialization is started, so it is in
        // place for whatever analytics sends once it is ready.
        Analytics::Instance().SetLoggers(loggers);
        Zendrel::Core::TaskExtensions::Forget(
            Zendrel::Platform::FirebaseInitializer::Instance().InitializeAsync());
        ASSERT_TRUE(Until([] { return Analytics::Instance().IsInitialized(); }));
        script_.signedIn = false;
        script_.signIn = {SimOutcome::Success(0.5), GamesServiceStatus::Canceled};
    }
    // The sign-in object goes first, while the worker pool and analytics it was running with still
    // exist. The base fixture is torn down last.
    void TearDown() override {
        if (auto* c = ConectaGPGS::Instance.get()) engine::GameObject::DestroyImmediate(c->gameObject());
        SocialLogin::ResetForTests();
        engine::WorkerPool::Shutdown();
        Analytics::ResetInstanceForTests();
        Analytics::SetDefaultEventComboSaveFilePath({});
        Zendrel::Platform::FirebaseInitializer::ResetInstanceForTests();
        LiveOpsTest::TearDown();
    }

    // Runs frames until the condition holds, with a 1 ms sleep after each so that background work
    // gets real time to finish. It gives up after 5000 frames, at least five seconds. The
    // condition is evaluated once more for the result, so it must be repeatable and must not
    // change anything.
    bool Until(const std::function<bool()>& condition) {
        for (int i = 0; i < 5000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // A new launch of the game: a new process (fresh statics, the preferences read from disk, the games
    // service as the device keeps it) that opens the menu with the sign-in object on it.
    void Launch() {
        if (auto* c = ConectaGPGS::Instance.get()) engine::GameObject::DestroyImmediate(c->gameObject());
        SocialLogin::ResetForTests();
        // Memory is emptied before Bind reads prefs.json. In the opposite order the wipe would
        // drop the values just loaded, and a refusal from the launch before would be lost.
        engine::Preferences::Instance().DeleteAll();
        engine::Preferences::Bind(dir_ / "prefs.json");
        games_ = SimGamesService::Create(script_);
        services::PlayerServices::SetGamesService(games_);
        // Restarting the capture makes the journal hold this launch alone, which is why a second
        // launch can expect no sign_in entry although the first one wrote one.
        engine::Journal::StartCapture();
        MenuCopy();
        Frames(60);
    }
    // What every menu start builds; only the first copy of a launch stays.
    void MenuCopy() {
        auto& go = engine::GameObject::Create("ConectaGPGS");
        go.AddComponent<ConectaGPGS>();
        go.AddComponent<Nuvem>();
    }
    // Counts over all launches of the test, because events_ is not cleared by Launch: 1 after the
    // first launch, 2 after the second. The "rec:" prefix is the name given to the recorder in
    // SetUp.
    int UserIdsSent() const {
        int n = 0;
        for (const auto& e : events_)
            n += e.rfind("rec:LogEvent user_ids", 0) == 0 ? 1 : 0;
        return n;
    }
    // Lists the requests made to the service in journal order. The matching "_answered" entries
    // are dropped, so the list does not depend on when the answers arrive.
    std::vector<std::string> ServiceCalls() const {
        std::vector<std::string> out;
        for (const auto& line : engine::Journal::Captured()) {
            auto kind = Json::parse(line)["kind"].get<std::string>();
            // rfind with position 0 can match at the very start only, which makes it a prefix
            // test.
            if (kind.rfind("gamesService.", 0) == 0 && kind.find("_answered") == std::string::npos)
                out.push_back(kind);
        }
        return out;
    }

    SimGamesService::Script script_;
    std::shared_ptr<SimGamesService> games_;
    // The recorder writes through a pointer to this vector. Being declared before logger_, it is
    // destroyed after it.
    std::vector<std::string> events_;
    std::shared_ptr<RecordingLogger> logger_;
};

TEST_F(SignInTest, ANewInstallSignsInOnceAndSendsTheIdsOncePerLaunch) {
    Launch();
    // The whole list is compared, so an extra call, a missing one or a changed order fails.
    // Configuration has to come before activation, and activation before the sign-in.
    EXPECT_EQ(ServiceCalls(),
              (std::vector<std::string>{"gamesService.configure", "gamesService.debug_logging",
                                        "gamesService.activate", "gamesService.sign_in",
                                        "gamesService.popup_gravity"}));
    // The service's debug log is a developer's tool, never on in a build for players.
    EXPECT_EQ(Journaled("gamesService.debug_logging")[0]["enabled"], ConectaGPGS::LogDeDepuracao());
#if BRIMVALE_DEVELOPER_BUILD
    EXPECT_TRUE(ConectaGPGS::LogDeDepuracao());
#else
    EXPECT_FALSE(ConectaGPGS::LogDeDepuracao());
#endif
    EXPECT_EQ(Journaled("gamesService.popup_gravity")[0]["gravity"], "Top");
    EXPECT_TRUE(ConectaGPGS::Instance->conectado);
    // A new install has never finished a run past the tutorial: no cloud copy to load.
    EXPECT_TRUE(Journaled("gamesService.open").empty());
    ASSERT_TRUE(Until([&] { return UserIdsSent() > 0; }));

    // The menu reloads: its copy removes itself.
    MenuCopy();
    Frames(60);
    // The journal still covers the first launch here, so one entry means the reloaded menu added
    // no second request.
    EXPECT_EQ(Journaled("gamesService.sign_in").size(), 1u);
    EXPECT_EQ(UserIdsSent(), 1);

    // The device remembers the sign-in: the next launch asks nothing, and sends the ids again.
    Launch();
    EXPECT_TRUE(Journaled("gamesService.sign_in").empty());
    EXPECT_TRUE(ConectaGPGS::Instance->conectado);
    ASSERT_TRUE(Until([&] { return UserIdsSent() == 2; }));
}

TEST_F(SignInTest, ARefusalHoldsUntilTheSettingsButtonAsksAgain) {
    script_.signIn = {SimOutcome::Failure(0, {}, 0.5), GamesServiceStatus::Canceled};
    Launch();
    EXPECT_EQ(Journaled("gamesService.sign_in").size(), 1u);
    EXPECT_FALSE(ConectaGPGS::Instance->conectado);
    // The refusal is kept in the preferences, where the next launch finds it after its reread from
    // disk.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("negouGPGS", 0), 1);

    Launch();
    EXPECT_TRUE(Journaled("gamesService.sign_in").empty());
    // Whatever the answer, the ids go once per launch.
    ASSERT_TRUE(Until([&] { return UserIdsSent() == 2; }));

    auto& botaoGo = engine::GameObject::Create("Conectar");
    auto& botao = botaoGo.AddComponent<ConectaGPGSConfig>();
    botao.conectadoTexto =
        &engine::GameObject::Create("Texto", true, &botaoGo.transform()).AddComponent<engine::ui::Label>();
    botao.botaoConectar = &botaoGo.AddComponent<engine::ui::Sprite>();
    Frame();
    EXPECT_EQ(botao.conectadoTexto->text(), "SIGN IN");
    EXPECT_EQ(botao.botaoConectar->color(), botao.corDesconectado);

    // Changing script_ does not reach the service already running, so a second service is created
    // and put in its place. It has missed the calls made at launch, hence Configure and Activate
    // by hand.
    script_.signIn = {SimOutcome::Success(0.5), GamesServiceStatus::Canceled};
    auto accepting = SimGamesService::Create(script_);
    accepting->Configure({.enableSavedGames = true});
    accepting->Activate();
    services::PlayerServices::SetGamesService(accepting);
    botao.Conecta();
    // Checked before any frame runs: the press itself clears the old refusal, without waiting for
    // the service's answer.
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("negouGPGS"));
    Frames(60);
    EXPECT_TRUE(ConectaGPGS::Instance->conectado);
    EXPECT_EQ(botao.conectadoTexto->text(), "SIGN OUT");
    EXPECT_EQ(botao.botaoConectar->color(), botao.corConectado);

    // Signed in, the button signs out, and that is remembered like a refusal.
    botao.Conecta();
    EXPECT_FALSE(accepting->IsAuthenticated());
    EXPECT_FALSE(ConectaGPGS::Instance->conectado);
    EXPECT_EQ(botao.conectadoTexto->text(), "SIGN IN");
    // Binding again rereads the file, which proves the sign-out was written to disk and not just
    // held in memory.
    engine::Preferences::Bind(dir_ / "prefs.json");
    EXPECT_EQ(engine::Preferences::Instance().GetInt("negouGPGS", 0), 1);
}

// Both launches are signed in with permiteCloud at 1, so vemGP is the one thing that differs. With
// it set no cloud copy is opened; with it cleared exactly one is.
TEST_F(SignInTest, TheCloudCopyLoadsAfterSignInOnlyWhenAllowedAndNeverRightAfterARun) {
    Clock(true);
    SaveGame::Instance().Save<int32_t>("permiteCloud", 1);
    script_.signedIn = true;
    auto& variaveis = engine::GameObject::Create("VariaveisDeJogo").AddComponent<VariaveisDeJogo>();
    Frame();
    variaveis.vemGP = true;
    Launch();
    EXPECT_TRUE(Journaled("gamesService.open").empty());

    // The flag is changed before Launch because the decision falls during the frames that Launch
    // runs.
    variaveis.vemGP = false;
    Launch();
    EXPECT_EQ(Journaled("gamesService.open").size(), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Load from cloud when opening game."));
}

}  // namespace
