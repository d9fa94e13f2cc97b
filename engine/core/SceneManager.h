#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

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
