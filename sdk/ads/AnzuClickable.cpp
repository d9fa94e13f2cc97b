/*
 * Turns pointer input into ad interactions. Update follows one click from press to release and
 * drops it when the pointer strays, takes too long or leaves the billboard. DidHitObject supplies
 * the hit test, with interface elements taking precedence over the scene.
 */
#include "sdk/ads/AnzuClickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ads/AnzuAdController.h"

namespace Zendrel::Ads {

void AnzuClickable::Awake() {
    if (!_anzuAd) _anzuAd = gameObject().GetComponent<services::BillboardAd>();
    if (!_anzuAdController) _anzuAdController = gameObject().GetComponent<AnzuAdController>();
}

bool AnzuClickable::RaycastUI(engine::Vector2 screenPos) {
    return static_cast<bool>(engine::ui::EventSystem::HitTest(screenPos));
}

bool AnzuClickable::IsPointerOverUI() {
    // The button-up test covers the release frame, in which the button no longer counts as held.
    if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0) &&
        !engine::Input::GetMouseButtonUp(0))
        return false;
    return RaycastUI(engine::Input::mousePosition().xy());
}

bool AnzuClickable::DidHitObject() const {
    if (IsPointerOverUI()) return false;
    auto* camera = engine::Camera::main();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition().xy()), hit))
        return false;
    // The collider must sit on this very game object; one on a child does not count.
    return hit.collider && &hit.collider->gameObject() == &gameObject();
}

void AnzuClickable::Update() {
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    const engine::Vector2 pointer = engine::Input::mousePosition().xy();
    if (down) {
        _timeoutTimer = 0.0f;
        _clickPosition = pointer;
    }
    if (!down && !held && !up) return;
    // A finger held with no click on the way changes nothing whatever it is over: the ray (across the whole
    // scene, each frame a run is steered) is cast only when its answer counts.
    const bool hit = (down || up || _clickInProgress) && DidHitObject();
    // The press frame counts too: at 0.125 s a frame the timer reaches 0.5 on the fourth frame and
    // the click is dropped.
    _timeoutTimer += static_cast<float>(engine::Time::unscaledDeltaTime());
    const bool start = down && !_clickInProgress && hit;
    const bool release = up && _clickInProgress;
    // A pointer 30 pixels across and 40 up has moved 50 and cancels; exactly 40 still passes.
    // Assigning start keeps a press made in this same frame.
    if ((pointer - _clickPosition).magnitude() > _maxDistanceClickRadius ||
        _timeoutTimer >= _releaseTimeout || (held && !hit)) {
        _clickInProgress = start;
        return;
    }
    if (start) {
        _clickInProgress = true;
        return;
    }
    auto* controller = _anzuAdController.get();
    if (!controller || !controller->IsShown()) {
        _clickInProgress = false;
        return;
    }
    if (release) {
        _clickInProgress = false;
        // A release off the billboard gets this far, since the check above covers only a held
        // button; it ends the click without an interaction.
        if (hit) {
            if (auto* ad = _anzuAd.get()) ad->Interact(0);
            engine::Log::Info("Anzu: Interact with anzu ad");
        }
    }
}

}  // namespace Zendrel::Ads
