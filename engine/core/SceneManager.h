#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene load in progress. Its activation can be held back; the scene is built once activation is allowed,
// and isDone turns true after that.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return scene_; }
    // Called once when the operation is done.
    void OnCompleted(std::function<void()> fn);

  private:
    friend class SceneManager;
    void Complete();
    std::string scene_;
    float progress_ = 0.f;
    bool prepared_ = false;
    bool done_ = false;
    bool allowActivation_ = true;
    std::vector<std::function<void()>> completed_;
};

// Scenes are built by registered builders, as an editor's scene data would be: a builder creates the objects,
// adds their components and sets fields; Awake and OnEnable run once the whole scene exists.
class SceneManager {
  public:
    using Builder = std::function<void()>;
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    // The registered scenes' names, sorted.
    static std::vector<std::string> SceneNames();

    // Loads at the end of the current frame: destroys every object not kept across loads, then builds the
    // scene.
    static void LoadScene(std::string_view name);
    // Prepares over the next frame; builds once activation is allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads now, outside the frame loop (start-up and tests).
    static bool LoadSceneImmediate(std::string_view name);

    static const std::string& activeSceneName();
    static int activeSceneHandle();

    // Called after a scene has been built and activated, with its name.
    using LoadedListener = std::function<void(const std::string&)>;
    static int AddLoadedListener(LoadedListener listener);
    static void RemoveLoadedListener(int id);
    // Called before a scene's objects are destroyed by a load, with the old scene's name.
    static int AddUnloadingListener(LoadedListener listener);

    // Frame loop: runs pending loads.
    static void ProcessPending();
    static void Reset();
};

}  // namespace engine
