#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Touches, keys and the mouse as game code reads them during a frame.
//
// The window, a script or a test injects events at any time; they are applied in order at the next frame's
// Input phase, so a frame sees one consistent state. Per frame: a touch that had no event reports Stationary
// with no delta; Ended and Canceled touches are reported for one frame and then removed; key and button
// down/up flags last one frame. Events that would hide one another within a frame wait a frame: a touch that
// began this frame moves or ends the next one, and a key or button pressed and released between two frames is
// down in one frame and up in the next.
//
// With touchesFromMouse (on by default) mouse button 0 drives touch 0: down begins it, motion while down
// moves it, up ends it. With mouseFromTouches (on by default), injected touch 0 drives the mouse position and
// button 0, as a phone reports taps to mouse-reading code. multiTouchEnabled off keeps only the first finger.
//
// The Input phase hook is installed by the first injection after Engine::Initialize (and again after an
// Engine::Shutdown); Install() does it up front and is idempotent.
class Input {
  public:
    static constexpr int kMouseButtons = 3;
    // The finger id of the touch made from mouse button 0.
    static constexpr int kMouseFingerId = 0;
    // A tap this soon after, and this close to, the previous one counts up tapCount.
    static constexpr double kMultiTapSeconds = 0.3;
    static constexpr float kMultiTapPixels = 60.0f;

    static int touchCount();
    // A bad index logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Escape is the back key on phones.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // Pixels from the bottom left; z is 0.
    static Vector3 mousePosition();
    // Buttons 0..2; any other number is never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool value);
    static bool touchesFromMouse();
    static void setTouchesFromMouse(bool value);
    static bool mouseFromTouches();
    static void setMouseFromTouches(bool value);

    // Injection; applied at the next frame.
    static void InjectTouch(TouchPhase phase, Vector2 position, int fingerId = 0);
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouse(int button, bool down, Vector2 position);
    static void InjectMouseMove(Vector2 position);

    // Applies the pending events: the Input phase hook calls it once a frame.
    static void ProcessFrame();
    static void Install();
    static bool installed();
    // Forgets every touch, key, button and pending event and restores the default flags.
    static void Reset();
};

}  // namespace engine
