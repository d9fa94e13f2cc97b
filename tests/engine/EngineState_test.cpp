// Engine::Initialize is the one reset: the first test leaves something behind in every module, the second
// (run after it in the same process) finds none of it. Each test passes alone too.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/QuitToken.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WorkerPool.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Materials.h"
#include "engine/render/Screen.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

// The smallest behaviour with a method that can be called by name: InvokeRepeating takes "Tick" as
// a string, so the method has to be in the table.
class Ticker : public Behaviour {
  public:
    static void RegisterMethods(MethodTable& m) { m.Add("Tick", &Ticker::Tick); }
    void Tick() {}
};

// Plain globals, which Engine::Initialize does not know about. The second test therefore compares
// each with a value read just before, not with zero.
int g_savesHeard = 0;
int g_urlsOpened = 0;
std::filesystem::path g_leftFolder;  // the first test's, removed by the second

// mkdtemp replaces the X's inside the string itself, so after the call `pattern` is the path of
// the new folder. On failure the path is empty, which both callers assert against.
std::filesystem::path NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-engine-state-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

TEST(EngineState, ATestLeavesStateInEveryModule) {
    Engine::Initialize();
    g_leftFolder = NewFolder();
    ASSERT_FALSE(g_leftFolder.empty());
    const auto& folder = g_leftFolder;
    // core
    auto& go = GameObject::Create("left behind");
    // The first tick is due after one second and the two steps below advance 0.1 each, so the
    // timer is still waiting when the test ends.
    go.AddComponent<Ticker>().InvokeRepeating("Tick", 1.0f, 1.0f);
    SceneManager::RegisterScene("Left", [] {});
    Resources::Register("Left/Template", [](GameObject&) {});
    Application::SetDataPaths(folder.string(), (folder / "cache").string());
    Application::SetPaused(true);
    Time::setTimeScale(0.5f);
    Engine::Step(0.1);
    Clock::Set(std::make_shared<ManualClock>());
    MainThread::Post([] {});
    Journal::StartCapture();
    SystemInfo::SetSystemMemorySize(512);
    UrlOpener::SetHandler([](const std::string&) { ++g_urlsOpened; });
    // async
    Delay(10.0).Forget();
    QuitToken::Cancel();
    // The job does nothing: what matters is the pool's threads, which have to be gone after the
    // next Initialize.
    WorkerPool::Enqueue([] {});
    // math, net, storage
    Random::SeedAll(99);
    Http::SetTransport(std::make_shared<ScriptedTransport>(nlohmann::ordered_json::object()));
    Preferences::Bind(folder / "prefs.json");
    Preferences::Instance().SetInt("left", 1);
    Settings::SetFolder(folder);
    SaveFile::SetWriteListener([](const std::filesystem::path&, size_t) { ++g_savesHeard; });
    // Armed after the other storage calls of this test. If it outlived the reset, the Sync in the
    // next test would fail.
    AtomicFile::SetFaultForTests(AtomicFile::Fault::BeforeRename);
    // physics, render, audio, input, tweens, ui
    PhysicsWorld::Get().setGravity({0, 0, -1});
    go.AddComponent<BoxCollider>();
    go.AddComponent<Camera>();
    Screen::SetSize(10, 20);
    Materials::GetOrCreate("Left");
    AnimatorController::Register(std::make_shared<AnimatorController>("Left"));
    AudioClips::Register("left", 1.0f);
    AudioListener::setVolume(0.25f);
    // Recording is on before Play, and nothing here takes the recorded starts, so both the switch
    // and the list are left for the reset to clear.
    AudioSystem::SetRecordStarts(true);
    auto& source = go.AddComponent<AudioSource>();
    source.setClip("left");
    source.Play();
    // No Ended follows, so the finger is never lifted in this test.
    Input::InjectTouch(TouchPhase::Began, {1, 1}, 1);
    Engine::Step(0.1);
    // Started after the last step, so no frame can finish it: the tween is still active at the
    // end.
    Tweens::Move(go.transform(), {1, 1, 1}, 5.0f);
    ui::SpriteSizes::Register("Atlas", "left", {4, 4});
    ui::EventSystem::setDragThreshold(99.0f);
    go.AddComponent<ui::Widget>();
    Localization::SetSystemLanguage("Polish");
    // No Shutdown: the next test's Initialize is the one reset.
}

// Each check pairs with something the first test changed and expects the module's default. That is
// why it also holds in a fresh process, where nothing was left behind. A module that gains global
// state needs a line in both tests.
TEST(EngineState, TheNextFindsNoneOfIt) {
    Engine::Initialize();
    EXPECT_EQ(World::Get().objectCount(), 0u);
    EXPECT_EQ(World::Get().timerCount(), 0u);
    EXPECT_FALSE(SceneManager::HasScene("Left"));
    EXPECT_FALSE(Resources::Exists("Left/Template"));
    EXPECT_EQ(Application::persistentDataPath(), ".");
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    // The pointer form of dynamic_cast gives null for another type, so this accepts whatever clock
    // is the default and refuses only the manual one.
    EXPECT_EQ(dynamic_cast<ManualClock*>(&Clock::Current()), nullptr);
    EXPECT_EQ(MainThread::Pending(), 0u);
    EXPECT_FALSE(Journal::IsOpen());
    // The default is not fixed here; it is enough that the value set by the first test is gone.
    // The system language below is checked in the same way.
    EXPECT_NE(SystemInfo::systemMemorySize(), 512);
    const int opened = g_urlsOpened;
    UrlOpener::Open("https://brimvale.invalid/");
    EXPECT_EQ(g_urlsOpened, opened);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    EXPECT_FALSE(QuitToken::IsCancellationRequested());
    EXPECT_EQ(WorkerPool::ThreadCount(), 0u);
    // A fresh stream with seed 0 has to give the same first number as the global one. This shows
    // that the seed 99 is gone and also that nothing has drawn from the gameplay stream since
    // Initialize. With a range of 2^30, a match by chance is about one in a billion.
    RandomStream seeded0(0, Random::kGameplayStream);
    EXPECT_EQ(Random::Range(0, 1 << 30), seeded0.Range(0, 1 << 30));
    EXPECT_EQ(Http::Transport(), nullptr);
    EXPECT_TRUE(Preferences::Instance().Path().empty());
    EXPECT_FALSE(Preferences::Instance().HasKey("left"));
    EXPECT_EQ(Settings::Folder(), std::filesystem::path("data/settings"));
    // Neither the armed fault nor the listener: a save goes through and nobody hears of it.
    const auto folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    auto save = SaveFile::Open(folder / "probe.es3");
    save.Save("k", 1);
    // Read after Save and before Sync, so the comparison covers the Sync alone.
    const int heard = g_savesHeard;
    EXPECT_TRUE(save.Sync());
    EXPECT_EQ(g_savesHeard, heard);
    EXPECT_EQ(PhysicsWorld::Get().gravity(), Vector3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_FALSE(Materials::Has("Left"));
    EXPECT_EQ(AnimatorController::Find("Left"), nullptr);
    EXPECT_FALSE(AudioClips::Has("left"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(AudioSystem::TakeStarts().empty());
    // The empty list above could just mean that nothing has played since the reset. Playing a clip
    // now shows that the recording itself is off. The clip is registered anew because "left" went
    // with the reset.
    AudioClips::Register("probe", 1.0f);
    auto& probe = GameObject::Create("probe").AddComponent<AudioSource>();
    probe.setClip("probe");
    probe.Play();
    EXPECT_TRUE(AudioSystem::TakeStarts().empty());  // not recording
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
    EXPECT_FALSE(ui::SpriteSizes::Find("Atlas", "left").has_value());
    EXPECT_EQ(ui::EventSystem::dragThreshold(), ui::EventSystem::kDefaultDragThreshold);
    EXPECT_NE(Localization::SystemLanguage(), "Polish");
    // Shutdown comes after all the checks, since it takes down the state they read; afterwards no
    // module's state may still be owned.
    Engine::Shutdown();
    EXPECT_EQ(EngineStates::OwnedCount(), 0u);
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder, ec);
    // The path is empty when this test runs without the first one.
    if (!g_leftFolder.empty()) std::filesystem::remove_all(g_leftFolder, ec);
}

}  // namespace
