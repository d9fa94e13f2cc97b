#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class PointerHandler;

// The object a hit test found, and whether it takes events (a canvas group may block without taking).
struct HitResult {
    GameObject* object = nullptr;
    bool interactable = false;
    explicit operator bool() const { return object != nullptr; }
};

// Turns fingers into widget events. Each frame (FramePhase::Input, after engine::Input; see UiSystem) every
// touch is followed: Began presses the topmost tap area under it; moving beyond the drag threshold starts a
// drag, and from then on every move is a drag, sent to the pressed object and to the scroll view above it;
// Ended releases, and is a click when it lifts over the object it pressed without having dragged;
// Canceled releases without a click. The mouse is touch 0 already (engine::Input). The back key is not
// handled here: the game runs its own back-key chain on Input::backKeyDown().
//
// Hit testing picks, among the active enabled tap areas under the point and inside every clipping panel
// and rect mask around them, the topmost: higher panel depth first, then higher widget depth, then later
// in the hierarchy. A full-screen tap area above a button therefore blocks it. Main thread.
class EventSystem {
  public:
    static constexpr float kDefaultDragThreshold = 20.0f;  // virtual units
    // The finger id the test driver presses with.
    static constexpr int kDriverFinger = -1000;

    static float dragThreshold();
    static void setDragThreshold(float units);

    static GameObject* hoveredObject();
    static GameObject* selectedObject();
    // Tells the old and new objects (OnPointerSelect).
    static void setSelectedObject(GameObject* object);
    // Some finger is dragging.
    static bool isDragging();
    static bool backKeyDown();
    // Off (phones): hover follows presses. On (a desktop window): hover follows the mouse when no finger is
    // down.
    static bool hoverFromMouse();
    static void setHoverFromMouse(bool on);

    // During a dispatch: the object being told, the finger and the drag delta.
    static GameObject* currentObject();
    static int currentFinger();
    static Vector2 currentDelta();

    static HitResult HitTest(Vector2 screenPixel);

    // The steps of a gesture, shared by touches and the test driver. BeginPress on a finger that is
    // already down cancels its earlier press first.
    static void BeginPress(int finger, GameObject* target);
    static void MovePress(int finger, Vector2 delta);
    static void EndPress(int finger, GameObject* releasedOver, bool cancelled);
    static bool IsPressing(int finger);
    static GameObject* pressedObject(int finger);
    static bool IsDragging(int finger);

    // Calls fn on every enabled PointerHandler behaviour of the object, over a snapshot; exceptions are
    // logged.
    static void Dispatch(GameObject& object, const std::function<void(PointerHandler&)>& fn);

    // The per-frame pass (the installed hook runs it).
    static void ProcessFrame();
    // Forgets presses, hover and selection; restores the defaults.
    static void Reset();
};

}  // namespace engine::ui
