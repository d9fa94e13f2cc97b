/*
 * Turns injected touch, key and mouse events into a state that stays steady for a whole frame. The
 * Inject calls only queue; ProcessFrame, hooked into the input phase by the first of them, clears
 * the last frame's edges, applies what it can and publishes the touches. An event that would hide
 * an edge already reported this frame waits for the next one, and later events on its channel wait
 * behind it. Touch and mouse can each drive the other, with a flag that stops the echo. The
 * queries read the shared State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

enum class Kind { Touch, Key, MouseButton, MouseMove };

struct Event {
    Kind kind;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    int id = 0;  // finger, key or button
    bool down = false;
};

// Deferred events are tried again next frame; ignored ones are dropped for good.
enum class Outcome { Applied, Deferred, Ignored };

// A touch in progress. fromMouse marks those made by the mouse, which mouse moves may drag and
// which do not drive the mouse back.
struct TouchSlot {
    Touch touch;
    bool fromMouse = false;
    double lastEventTime = 0.0;
};

struct State {
    static constexpr std::string_view kStateName = "input";
    std::vector<Event> pending;
    // A frame's working lists, kept so that a steady frame allocates nothing.
    std::vector<Event> processing;
    std::vector<Event> deferred;
    // Channels with an event waiting, as ChannelOf gives them; rebuilt each frame.
    std::vector<std::pair<int, int>> blocked;
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;
    std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    std::array<bool, Input::kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse;
    bool multiTouch = true;
    bool touchesFromMouse = true;
    bool mouseFromTouches = true;
    bool hasLastTap = false;
    double lastTapTime = 0.0;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
    // The frame hook has been added; Reset keeps this.
    bool hooked = false;
};

State& S() {
    return EngineState<State>::Get();
}

bool Ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// The pointer holds only until slots changes, and a finger that has lifted is still found until
// the next frame begins.
TouchSlot* FindSlot(int finger) {
    for (auto& slot : S().slots) {
        if (slot.touch.fingerId == finger) return &slot;
    }
    return nullptr;
}

// Whether a touch event can apply this frame, without applying it.
Outcome CheckTouch(TouchPhase phase, int finger) {
    auto& s = S();
    TouchSlot* slot = FindSlot(finger);
    if (phase == TouchPhase::Began) {
        // This frame already reports this finger beginning or lifting: the new touch starts next frame.
        if (slot && (slot->touch.phase == TouchPhase::Began || Ending(slot->touch.phase)))
            return Outcome::Deferred;
        // With multi-touch off, a second finger is dropped while another is down. Having no slot,
        // its later moves and its lift are ignored too.
        if (!slot && !s.multiTouch) {
            for (auto& other : s.slots) {
                if (!Ending(other.touch.phase)) return Outcome::Ignored;
            }
        }
        return Outcome::Applied;
    }
    if (!slot || Ending(slot->touch.phase)) return Outcome::Ignored;
    // Began must be seen for one full frame. Began, Moved and Ended arriving together give Began
    // in the first frame; Moved and Ended both apply in the second, which reports Ended.
    if (slot->touch.phase == TouchPhase::Began) return Outcome::Deferred;
    return Outcome::Applied;
}

// Writes only the mouse state and makes no touch, so it cannot loop back. A lift counts as a
// release only if button 0 was held.
void SimulateMouse(TouchPhase phase, Vector2 position) {
    auto& s = S();
    s.mouse = position;
    if (phase == TouchPhase::Began) {
        s.mouseHeld[0] = true;
        s.mouseDown[0] = true;
    } else if (Ending(phase) && s.mouseHeld[0]) {
        s.mouseHeld[0] = false;
        s.mouseUp[0] = true;
    }
}

Outcome ApplyTouch(TouchPhase phase, Vector2 position, int finger, bool fromMouse, double now) {
    auto& s = S();
    Outcome check = CheckTouch(phase, finger);
    if (check != Outcome::Applied) return check;
    TouchSlot* slot = FindSlot(finger);
    if (phase == TouchPhase::Began) {
        int taps = 1;
        // Counts up when the new touch begins soon enough after the last lift and close enough to
        // it: after a lift with count 2 it gets 3, else 1. The last tap is shared by all fingers.
        if (s.hasLastTap && now - s.lastTapTime <= Input::kMultiTapSeconds &&
            Vector2::Distance(position, s.lastTapPosition) <= Input::kMultiTapPixels) {
            taps = s.lastTapCount + 1;
        }
        // A finger that is already down can begin again; its slot is then overwritten, not
        // doubled.
        if (!slot) {
            s.slots.emplace_back();
            slot = &s.slots.back();
        }
        slot->touch = Touch{finger, position, Vector2::zero, 0.0f, TouchPhase::Began, taps};
        slot->fromMouse = fromMouse;
        slot->lastEventTime = now;
    } else {
        Touch& t = slot->touch;
        t.deltaTime = static_cast<float>(now - slot->lastEventTime);
        slot->lastEventTime = now;
        if (phase != TouchPhase::Stationary) {
            // Added up, since several moves may apply in one frame: from x 10 to 14 and then 20
            // gives a delta of 10.
            t.deltaPosition += position - t.position;
            t.position = position;
            t.phase = phase;
        }
        // Only a real lift counts as a tap; a canceled touch leaves the last tap as it was.
        if (phase == TouchPhase::Ended) {
            s.hasLastTap = true;
            s.lastTapTime = now;
            s.lastTapPosition = position;
            s.lastTapCount = t.tapCount;
        }
    }
    // Only finger 0 moves the mouse, and never with a touch that the mouse made.
    if (!fromMouse && finger == 0 && s.mouseFromTouches) SimulateMouse(phase, position);
    return Outcome::Applied;
}

// Down, up, down in one frame spreads over three: down is applied, up waits because keyDown is
// set, and the second down waits in turn for keyUp to clear. Repeated presses of a held key are
// ignored. The key must already be a valid index; InjectKey checks it.
Outcome ApplyKey(int key, bool down) {
    auto& s = S();
    auto k = static_cast<size_t>(key);
    if (down) {
        if (s.keyHeld[k]) return Outcome::Ignored;
        if (s.keyUp[k]) return Outcome::Deferred;
        s.keyHeld[k] = true;
        s.keyDown[k] = true;
    } else {
        if (!s.keyHeld[k]) return Outcome::Ignored;
        if (s.keyDown[k]) return Outcome::Deferred;
        s.keyHeld[k] = false;
        s.keyUp[k] = true;
    }
    return Outcome::Applied;
}

Outcome ApplyMouseButton(int button, bool down, Vector2 position, double now) {
    auto& s = S();
    auto b = static_cast<size_t>(button);
    const bool drivesTouch = button == 0 && s.touchesFromMouse;
    if (down) {
        if (s.mouseHeld[b]) {
            s.mouse = position;
            return Outcome::Ignored;
        }
        if (s.mouseUp[b]) return Outcome::Deferred;
        // Asked before anything changes, so that a button and its touch move in the same frame or
        // wait together.
        if (drivesTouch && CheckTouch(TouchPhase::Began, Input::kMouseFingerId) == Outcome::Deferred) {
            return Outcome::Deferred;
        }
        s.mouseHeld[b] = true;
        s.mouseDown[b] = true;
        s.mouse = position;
        // The result is not needed: a touch refused because another finger is down still leaves
        // the button pressed.
        if (drivesTouch) ApplyTouch(TouchPhase::Began, position, Input::kMouseFingerId, true, now);
    } else {
        if (!s.mouseHeld[b]) {
            s.mouse = position;
            return Outcome::Ignored;
        }
        if (s.mouseDown[b]) return Outcome::Deferred;
        if (drivesTouch && CheckTouch(TouchPhase::Ended, Input::kMouseFingerId) == Outcome::Deferred) {
            return Outcome::Deferred;
        }
        s.mouseHeld[b] = false;
        s.mouseUp[b] = true;
        s.mouse = position;
        if (drivesTouch) ApplyTouch(TouchPhase::Ended, position, Input::kMouseFingerId, true, now);
    }
    return Outcome::Applied;
}

Outcome ApplyMouseMove(Vector2 position, double now) {
    auto& s = S();
    // The mouse moves a touch only while button 0 is held.
    const bool drivesTouch = s.mouseHeld[0] && s.touchesFromMouse;
    if (drivesTouch && CheckTouch(TouchPhase::Moved, Input::kMouseFingerId) == Outcome::Deferred) {
        return Outcome::Deferred;
    }
    s.mouse = position;
    const TouchSlot* slot = drivesTouch ? FindSlot(Input::kMouseFingerId) : nullptr;
    // A move to the same spot makes no touch event, so the touch stays Stationary.
    if (slot && slot->fromMouse && position != slot->touch.position) {
        ApplyTouch(TouchPhase::Moved, position, Input::kMouseFingerId, true, now);
    }
    return Outcome::Applied;
}

// Events on one channel keep their order: once one waits, the later ones wait behind it.
std::pair<int, int> ChannelOf(const Event& e) {
    switch (e.kind) {
        case Kind::Touch:
            return {0, e.id};
        case Kind::Key:
            return {1, e.id};
        case Kind::MouseButton:
        // Buttons and moves share one channel, so a move made after a waiting release cannot
        // overtake it and drag the touch further.
        case Kind::MouseMove:
            break;
    }
    return {2, 0};
}

void Queue(Event e) {
    Input::Install();
    S().pending.push_back(std::move(e));
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// An index out of range is logged and gives a default Touch. Indices hold for one frame, as the
// list is rebuilt in each.
Touch Input::GetTouch(int index) {
    auto& touches = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds");
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

namespace {
// Mouse buttons asked for as keys are answered from the mouse arrays; -1 means an ordinary key.
int MouseButtonOf(KeyCode key) {
    switch (key) {
        case KeyCode::Mouse0:
            return 0;
        case KeyCode::Mouse1:
            return 1;
        case KeyCode::Mouse2:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButton(b);
    return IsValidKeyCode(key) && S().keyHeld[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonDown(b);
    return IsValidKeyCode(key) && S().keyDown[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonUp(b);
    return IsValidKeyCode(key) && S().keyUp[static_cast<size_t>(key)];
}

// Counts mouse buttons too, and so also a press simulated from finger 0.
bool Input::anyKey() {
    auto& s = S();
    return std::ranges::any_of(s.keyHeld, [](bool b) { return b; }) ||
           std::ranges::any_of(s.mouseHeld, [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& s = S();
    return std::ranges::any_of(s.keyDown, [](bool b) { return b; }) ||
           std::ranges::any_of(s.mouseDown, [](bool b) { return b; });
}

Vector3 Input::mousePosition() {
    return Vector3(S().mouse, 0.0f);
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseUp[static_cast<size_t>(button)];
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::setMultiTouchEnabled(bool value) {
    // Read when a touch begins, so touches already down go on after it is switched off.
    S().multiTouch = value;
}
bool Input::touchesFromMouse() {
    return S().touchesFromMouse;
}
void Input::setTouchesFromMouse(bool value) {
    S().touchesFromMouse = value;
}
bool Input::mouseFromTouches() {
    return S().mouseFromTouches;
}
void Input::setMouseFromTouches(bool value) {
    S().mouseFromTouches = value;
}

void Input::InjectTouch(TouchPhase phase, Vector2 position, int fingerId) {
    Queue({Kind::Touch, phase, position, fingerId, false});
}

void Input::InjectKey(KeyCode key, bool down) {
    // Mouse codes are refused as well: GetKey reads the mouse arrays for them, so a key state set
    // here would never be seen.
    if (!IsValidKeyCode(key) || MouseButtonOf(key) >= 0) {
        Log::Warning("Input.InjectKey: not a key: " + std::to_string(static_cast<int>(key)));
        return;
    }
    Queue({Kind::Key, TouchPhase::Began, {}, static_cast<int>(key), down});
}

void Input::InjectMouse(int button, bool down, Vector2 position) {
    // ApplyMouseButton indexes its arrays with this number unchecked, so the range is enforced
    // here.
    if (button < 0 || button >= kMouseButtons) {
        Log::Warning("Input.InjectMouse: no mouse button " + std::to_string(button));
        return;
    }
    Queue({Kind::MouseButton, TouchPhase::Began, position, button, down});
}

void Input::InjectMouseMove(Vector2 position) {
    Queue({Kind::MouseMove, TouchPhase::Moved, position, 0, false});
}

void Input::ProcessFrame() {
    auto& s = S();
    const double now = Time::unscaledTime();
    // Edges last one frame; the held arrays carry over.
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // Lifted touches were reported for one frame and go now, before the loop below would turn
    // their phase back to Stationary.
    std::erase_if(s.slots, [](const TouchSlot& slot) { return Ending(slot.touch.phase); });
    for (auto& slot : s.slots) {
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = Vector2::zero;
    }

    auto& events = s.processing;
    auto& deferred = s.deferred;
    auto& blocked = s.blocked;
    events.clear();
    deferred.clear();
    blocked.clear();
    // Leaves pending empty, with the storage of the last frame's list.
    events.swap(s.pending);
    for (const Event& e : events) {
        auto channel = ChannelOf(e);
        // Held back untried: a later event might apply where the waiting one could not, and
        // overtake it.
        if (std::ranges::find(blocked, channel) != blocked.end()) {
            deferred.push_back(e);
            continue;
        }
        Outcome outcome = Outcome::Ignored;
        switch (e.kind) {
            case Kind::Touch:
                outcome = ApplyTouch(e.phase, e.position, e.id, false, now);
                break;
            case Kind::Key:
                outcome = ApplyKey(e.id, e.down);
                break;
            case Kind::MouseButton:
                outcome = ApplyMouseButton(e.id, e.down, e.position, now);
                break;
            case Kind::MouseMove:
                outcome = ApplyMouseMove(e.position, now);
                break;
        }
        if (outcome == Outcome::Deferred) {
            deferred.push_back(e);
            blocked.push_back(channel);
        }
    }
    // Anything queued while this loop ran goes behind the deferred events, which are older.
    deferred.insert(deferred.end(), s.pending.begin(), s.pending.end());
    s.pending.swap(deferred);

    s.touches.clear();
    // A copy, so that what the game reads changes only here or in Reset.
    for (const auto& slot : s.slots)
        s.touches.push_back(slot.touch);
}

void Input::Install() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddPhaseHook(FramePhase::Input, [] { ProcessFrame(); });
}

bool Input::installed() {
    return S().hooked;
}

void Input::Reset() {
    auto& s = S();
    // The engine still holds the phase hook. If the flag were lost, the next event would add a
    // second one, and ProcessFrame would run twice a frame, clearing the edges before the game saw
    // them.
    const bool hooked = s.hooked;
    s = State{};
    s.hooked = hooked;
}

}  // namespace engine
