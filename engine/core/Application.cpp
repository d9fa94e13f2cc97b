/*
 * Keeps the application's settings, its quit and pause flags and its listener lists in one
 * AppState, reached through A(). A pause or quit first changes its flag, then broadcasts to the
 * active game objects, then calls listeners through SafeCall. Low memory goes straight to the
 * listeners. Quit() only raises a flag for others to read; the shutdown work happens in
 * RunQuitSequence(). Load hooks sit in a list of their own and run one phase at a time.
 */
#include "engine/core/Application.h"

#include <vector>

#include "engine/async/QuitToken.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct AppState {
    static constexpr std::string_view kStateName = "application";
    std::string persistent = ".";
    std::string cache = "./cache";
    std::string version = "0.1.0";
    std::string identifier = "com.zendrel.brimvale";
    std::string productName = "brimvale";
    RuntimePlatform platform = RuntimePlatform::Android;
    int targetFrameRate = 60;
    bool quitRequested = false;
    bool quitting = false;
    bool paused = false;
    // Shared by the pause, low-memory and quitting lists, so an id belongs to one listener across
    // all three.
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(bool)>>> pause;
    std::vector<std::pair<int, Application::Listener>> lowMemory;
    std::vector<std::pair<int, Application::Listener>> quittingListeners;
    std::vector<std::pair<LoadPhase, Application::Listener>> loadHooks;
};

AppState& A() {
    return EngineState<AppState>::Get();
}

// Takes references to all objects before the first call, since fn runs game code that may create
// or destroy objects. Each one is checked again at its turn: an object destroyed or deactivated by
// an earlier call is skipped, and one created meanwhile is not visited.
template <typename F>
void ForEachActiveObject(F&& fn) {
    std::vector<Ref<GameObject>> all;
    for (auto* go : World::Get().objects())
        all.emplace_back(go);
    for (auto& ref : all) {
        if (auto* go = ref.get(); go && go->activeInHierarchy()) fn(*go);
    }
}

}  // namespace

const std::string& Application::persistentDataPath() {
    return A().persistent;
}
const std::string& Application::temporaryCachePath() {
    return A().cache;
}
void Application::SetDataPaths(std::string persistent, std::string cache) {
    A().persistent = std::move(persistent);
    A().cache = std::move(cache);
}

const std::string& Application::version() {
    return A().version;
}
void Application::SetVersion(std::string version) {
    A().version = std::move(version);
}
const std::string& Application::identifier() {
    return A().identifier;
}
const std::string& Application::productName() {
    return A().productName;
}
RuntimePlatform Application::platform() {
    return A().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    A().platform = platform;
}
bool Application::isMobilePlatform() {
    return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IPhonePlayer;
}

int Application::targetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
bool Application::runInBackground() {
    return false;
}

void Application::Quit() {
    A().quitRequested = true;
}
bool Application::quitRequested() {
    return A().quitRequested;
}
bool Application::isQuitting() {
    return A().quitting;
}
bool Application::isPaused() {
    return A().paused;
}

void Application::SetPaused(bool paused) {
    auto& a = A();
    if (a.paused == paused) return;
    // Set before the broadcast, so callbacks that ask isPaused() already see the new value.
    a.paused = paused;
    ForEachActiveObject([&](GameObject& go) { go.BroadcastApplicationPause(paused); });
    // Iterates over a copy, so a listener may add or remove listeners while it runs. One removed
    // during the loop is still called this time.
    auto listeners = a.pause;
    for (auto& listener : listeners)
        SafeCall("Application.pause", [&] { listener.second(paused); });
}

void Application::RaiseLowMemory() {
    auto listeners = A().lowMemory;
    for (auto& listener : listeners)
        SafeCall("Application.lowMemory", listener.second);
}

void Application::RunQuitSequence() {
    auto& a = A();
    if (a.quitting) return;
    // Raised before any callback, so a nested or second call returns at once and the sequence runs
    // once until Reset() clears the flag.
    a.quitting = true;
    ForEachActiveObject([](GameObject& go) { go.BroadcastApplicationQuit(); });
    auto listeners = a.quittingListeners;
    for (auto& listener : listeners)
        SafeCall("Application.quitting", listener.second);
    // Cancelled last: behaviours and quitting listeners have all been called before work tied to
    // this token sees the cancellation.
    QuitToken::Cancel();
}

int Application::AddPauseListener(std::function<void(bool)> fn) {
    int id = A().nextId++;
    A().pause.emplace_back(id, std::move(fn));
    return id;
}
int Application::AddLowMemoryListener(Listener fn) {
    int id = A().nextId++;
    A().lowMemory.emplace_back(id, std::move(fn));
    return id;
}
int Application::AddQuittingListener(Listener fn) {
    int id = A().nextId++;
    A().quittingListeners.emplace_back(id, std::move(fn));
    return id;
}
// Callers need not say which kind of listener they added. If a pause listener got id 1 and a
// low-memory listener id 2, removing 2 leaves the first alone. An unknown id changes nothing.
void Application::RemoveListener(int id) {
    auto& a = A();
    std::erase_if(a.pause, [id](auto& p) { return p.first == id; });
    std::erase_if(a.lowMemory, [id](auto& p) { return p.first == id; });
    std::erase_if(a.quittingListeners, [id](auto& p) { return p.first == id; });
}

void Application::RunOnLoad(LoadPhase phase, Listener fn) {
    A().loadHooks.emplace_back(phase, std::move(fn));
}

void Application::RunLoadHooks(LoadPhase phase) {
    // Hooks run in the order they were added, from a copy, so one registered by a running hook
    // waits for a later call with its phase. Hooks stay listed: running the same phase again calls
    // them again.
    auto hooks = A().loadHooks;
    for (auto& [p, fn] : hooks) {
        if (p == phase) SafeCall("RunOnLoad", fn);
    }
}

void Application::Reset() {
    auto& a = A();
    // The two data paths outlive the reset; everything else returns to its default, including
    // listeners, load hooks and the id counter.
    auto persistent = a.persistent;
    auto cache = a.cache;
    a = AppState{};
    a.persistent = persistent;
    a.cache = cache;
}

}  // namespace engine
