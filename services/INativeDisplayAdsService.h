#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class Camera;
}

namespace services {

class NativeDisplayAd;

// The SDK's initialisation status: per adapter, whether it is ready.
struct NativeAdsInitializationStatus {
    std::map<std::string, bool> adapters;
};

// The in-game native display ad SDK: initialisation, its immersive in-game display module, the camera that
// looks at the world, and loads for its placements. Main thread; completions arrive on the main thread,
// the placements' reports on any thread.
class INativeDisplayAdsService {
  public:
    virtual ~INativeDisplayAdsService() = default;
    virtual void Initialize(std::function<void(const NativeAdsInitializationStatus&)> done) = 0;
    virtual void InitializeImmersiveModule(std::function<void()> done) = 0;
    virtual void SetCamera(engine::Camera* camera) = 0;
    virtual void Load(NativeDisplayAd& placement) = 0;

    // The SDK's executor: runs the action on the main thread at the next frame update.
    static void RunOnMainThread(std::function<void()> action);
};

}  // namespace services
