#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace services {

class BillboardAd;

// The in-game billboard ad SDK. Main thread; its reports arrive on the main thread.
class IBillboardAdsService {
  public:
    // The arguments of a URI-scheme hook call; absent when the SDK sends none.
    using HookData = std::optional<std::map<std::string, std::string>>;
    using Hook = std::function<void(const HookData&)>;

    virtual ~IBillboardAdsService() = default;

    // The core has not been started yet.
    virtual bool IsCoreInInitialState() = 0;
    // The SDK's one main component of the process, on a kept object.
    virtual bool HasMainComponent() = 0;
    virtual void AddMainComponent(engine::GameObject& host) = 0;
    // Starts the SDK with the platform's settings.
    virtual void Start() = 0;
    virtual void RegisterUriSchemeHook(const std::string& scheme, Hook hook) = 0;
    virtual void SetManualCamera(engine::Camera* camera) = 0;
    virtual void ResetManualCamera() = 0;

    // Billboards join and leave.
    virtual void Register(BillboardAd& billboard) = 0;
    virtual void Unregister(BillboardAd& billboard) = 0;
    virtual void Interacted(BillboardAd& billboard, int index) = 0;
};

}  // namespace services
