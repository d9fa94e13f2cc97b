/*
 * Loads the first scene with no network and checks what happens up to the load of Menu: when
 * consent is requested, when the title pieces leave and what survives the scene change. SetUp
 * swaps process-wide services for test ones before the scene loads, and TearDown resets the
 * service statics afterwards. Each test calls Boot and then steps frames by hand. Results come
 * back through the captured journal, which holds the consent requests, and through a scene
 * listener that records when Menu loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "HeldHttpTransport.h"
#include "SaveFolderFixture.h"
#include "engine/core/Journal.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/storage/Settings.h"
#include "game/ads/iOSATTController.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/Inicializacao.h"
#include "game/foundation/ServerTime.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/scenes/Scenes.h"
#include "sdk/core/AInitializable.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"
#include "services/ServicesConfig.h"

namespace {

class ReadyAnalytics : public Zendrel::Core::AInitializable {
  public:
    ReadyAnalytics() { SetIsInitialized(true); }
};

// The boot scene as the program loads it, over a temporary data folder, with no network.
class BootSceneTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
        services::ServicesConfig::Reset();
        services::PlayerServices::Reset();
        // The factory is replaced before the manager is reset, so a manager built afterwards finds
        // no remote provider.
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        ServerTime::ResetForTests();
        // The fixture keeps its own pointer so that a test can choose the moment at which the held
        // requests fail.
        transport_ = std::make_shared<HeldHttpTransport>();
        engine::Http::SetTransport(transport_);
        GerenciaTempo::SetAnalyticsForTests(std::make_shared<ReadyAnalytics>());
        game::RegisterScenes();
        // The menu itself is not under test here.
        engine::SceneManager::RegisterScene("Menu", [] {});
        engine::SceneManager::AddLoadedListener([this](const std::string& name) {
            if (name == "Menu") menuAt_ = engine::Time::unscaledTime();
        });
        // Capture must be running before Boot, or the consent line written in the first frame
        // would be missed.
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        SaveFolderTest::TearDown();
        GerenciaTempo::SetAnalyticsForTests(nullptr);
        services::PlayerServices::Reset();
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
        ServerTime::ResetForTests();
    }
    // Loads the scene synchronously and steps one frame, so on return the current frame count is
    // that of the scene's first frame.
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(game::kFirstScene));
        Frame();
    }
    // Frames (in the journal) at which the consent update was asked: the gate's start.
    std::vector<long> ConsentUpdates() const {
        std::vector<long> frames;
        for (const auto& line : engine::Journal::Captured()) {
            Json json = Json::parse(line);
            if (json["kind"] == "consent.update") frames.push_back(json["frame"]);
        }
        return frames;
    }

    // Adding 0.5 before the cast rounds to the nearest frame, since a product such as 2.3 * 60 may
    // land just under 138 and would otherwise truncate to 137.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::shared_ptr<HeldHttpTransport> transport_;
    // Empty until Menu loads, which keeps a menu that never opened distinct from one opened at
    // time zero.
    std::optional<double> menuAt_;
};

TEST_F(BootSceneTest, OnAndroidTheGateStartsInTheFirstFrameAndTheMenuOpensAfterSixSecondsOffline) {
    Boot();
    EXPECT_EQ(ConsentUpdates(), (std::vector<long>{engine::Time::frameCount()}));
    EXPECT_FALSE(engine::GameObject::Find("ATT/ATTPrompt"));
    transport_->Fail(engine::HttpResult::ConnectionError);
    // No frame has run since Boot, so this is still the time of the frame in which consent was
    // requested.
    const double gateAt = engine::Time::unscaledTime();

    // Six seconds at 60 frames per second, plus five frames of slack for the load itself.
    Frames(6 * 60 + 5);
    ASSERT_TRUE(menuAt_);
    EXPECT_NEAR(*menuAt_ - gateAt, 6.0, 2.5 / 60.0);
    EXPECT_TRUE(GerenciaTempo::Instance->offline());
    // Kept across the load; the boot's own objects are gone.
    EXPECT_TRUE(VariaveisDeJogo::Instance);
    EXPECT_TRUE(GerenciaTempo::Instance);
    EXPECT_EQ(engine::GameObject::Find("Titulo"), nullptr);
    EXPECT_EQ(ConsentUpdates().size(), 1u);
}

TEST_F(BootSceneTest, TheTitleLeavesBeforeTheMenu) {
    Boot();
    auto* palavra1 = engine::GameObject::Find("Titulo/Palavra1");
    auto* logo = engine::GameObject::Find("Titulo/Logo");
    ASSERT_TRUE(palavra1 && logo);
    // The word is still at rest at 2.3 s; by 3.6 s in total it must have finished leaving, so the
    // exit falls between the two checks.
    RunFor(2.3);
    EXPECT_EQ(palavra1->transform().localPosition().x, 0.0f);
    RunFor(1.3);
    EXPECT_EQ(palavra1->transform().localPosition().x, -1400.0f);
    EXPECT_EQ(engine::GameObject::Find("Titulo/Palavra2")->transform().localPosition().x, 1400.0f);
    EXPECT_EQ(engine::GameObject::Find("Titulo/Fogo1")->transform().localScale().x, 0.0f);
    EXPECT_EQ(logo->transform().localScale().x, 0.0f);
}

TEST_F(BootSceneTest, WhereThePlatformAsksTheExplainerComesFirst) {
    // The platform has to be set before Boot, because the scene picks its path while it starts.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    Boot();
    Frames(10);
    auto* prompt = engine::GameObject::Find("ATT/ATTPrompt");
    ASSERT_NE(prompt, nullptr);
    // Ten frames pass without a consent request: on this platform it waits for the button, whereas
    // on Android it goes out in the first frame.
    EXPECT_TRUE(ConsentUpdates().empty());

    engine::GameObject::Find("ATT")->GetComponent<iOSATTController>()->OnClickNextButton();
    EXPECT_FALSE(prompt->activeSelf());
    Frames(2);
    EXPECT_EQ(ConsentUpdates().size(), 1u);
}

}  // namespace
