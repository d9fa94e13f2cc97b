/*
 * Turns a scene name into a built world. LoadScene and LoadSceneAsync append operations to one
 * queue, and ProcessPending takes them from the front and hands their names to Build;
 * LoadSceneImmediate calls Build directly. Build announces the unload, destroys the old scene,
 * runs the registered builder and announces the result. A scene has to be registered before its
 * load reaches Build.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneState {
    static constexpr std::string_view kStateName = "scenes";
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string activeName;
    int activeHandle = 0;
    // Starts at 1, so 0 can stand for no scene loaded yet. Reset does not rewind it, so handles
    // from before a Reset are not given out again.
    int nextHandle = 1;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    std::vector<std::pair<int, SceneManager::LoadedListener>> loaded;
    std::vector<std::pair<int, SceneManager::LoadedListener>> unloading;
    int nextListener = 1;
};

SceneState& S() {
    return EngineState<SceneState>::Get();
}

// An unknown name returns before anything is touched, so the current scene stays as it was.
bool Build(const std::string& name) {
    auto& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings.");
        return false;
    }
    auto& world = World::Get();
    if (!s.activeName.empty()) {
        // Iterates over a copy, because a listener may add or remove listeners and that would
        // invalidate iterators into the live list.
        auto unloading = s.unloading;
        for (auto& listener : unloading)
            SafeCall("sceneUnloading", [&] { listener.second(s.activeName); });
    }
    world.DestroyScene(s.activeHandle);
    s.activeHandle = s.nextHandle++;
    s.activeName = name;
    world.SetActiveScene(s.activeHandle);
    // Copied so that a builder which registers its own scene name again does not replace the
    // function while it is running.
    auto builder = it->second;
    world.BeginActivationBatch();
    SafeCall("Scene build " + name, builder);
    world.EndActivationBatch();
    auto listeners = s.loaded;
    for (auto& listener : listeners)
        SafeCall("sceneLoaded", [&] { listener.second(name); });
    return true;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return S().builders.find(name) != S().builders.end();
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : S().builders)
        names.push_back(name);
    return names;
}

// The name is not checked here: an unknown one is logged by Build when its turn comes, whereas
// LoadSceneAsync refuses it at once with nullptr.
void SceneManager::LoadScene(std::string_view name) {
    if (!detail::OnMainThread("SceneManager::LoadScene")) return;
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    op->prepared_ = true;  // a plain load needs no preparation frame
    S().pending.push_back(std::move(op));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!detail::OnMainThread("SceneManager::LoadSceneAsync")) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    if (!HasScene(name)) {
        Log::Error("Scene '" + op->scene_ +
                   "' couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    S().pending.push_back(op);
    return op;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    if (!detail::OnMainThread("SceneManager::LoadSceneImmediate")) return false;
    return Build(std::string(name));
}

const std::string& SceneManager::activeSceneName() {
    return S().activeName;
}
int SceneManager::activeSceneHandle() {
    return S().activeHandle;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    int id = S().nextListener++;
    S().loaded.emplace_back(id, std::move(listener));
    return id;
}

int SceneManager::AddUnloadingListener(LoadedListener listener) {
    int id = S().nextListener++;
    S().unloading.emplace_back(id, std::move(listener));
    return id;
}

// Both lists draw ids from nextListener, so an id matches at most one entry and this also removes
// unloading listeners.
void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(S().loaded, [id](auto& p) { return p.first == id; });
    std::erase_if(S().unloading, [id](auto& p) { return p.first == id; });
}

void SceneManager::ProcessPending() {
    auto& s = S();
    // In order; an operation held back blocks those behind it, as with a real loader.
    while (!s.pending.empty()) {
        auto op = s.pending.front();
        // The first visit to an async operation stops at 0.9 and ends the pass, so its build waits
        // for a later call.
        if (!op->prepared_) {
            op->prepared_ = true;
            op->progress_ = 0.9f;
            return;
        }
        if (!op->allowActivation_) return;
        // Taken off the queue before Build, whose callbacks may queue more loads; the loop picks
        // those up in this same pass.
        s.pending.erase(s.pending.begin());
        Build(op->scene_);
        op->progress_ = 1.f;
        op->done_ = true;
        op->Complete();
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    s.activeName.clear();
    s.activeHandle = 0;
    s.loaded.clear();
    s.unloading.clear();
}

}  // namespace engine
