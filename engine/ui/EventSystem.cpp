/*
 * Turns touches, and optionally the mouse position, into pointer events on game objects.
 * ProcessFrame hit-tests touches and drives BeginPress, MovePress and EndPress, which keep one
 * Press per finger and send events through Dispatch. All of it shares one State. Handlers run
 * synchronously in the middle of these steps and may start or end presses themselves, so code that
 * follows a dispatch works from a copy or looks the press up again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// One finger held down. The target and scroll view are fixed when the press begins, so later
// events go to them wherever the finger moves. The target is null when the press hit nothing
// interactable.
struct Press {
    int finger = 0;
    Ref<GameObject> target;
    Ref<ScrollView> scrollView;
    Vector2 total;
    bool dragging = false;
};

// The point is in the space of the area's root, kept so that the clip test need not convert it
// again.
struct Candidate {
    TapArea* area;
    Vector2 point;
};

struct State {
    static constexpr std::string_view kStateName = "event system";
    float dragThreshold = EventSystem::kDefaultDragThreshold;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    // When off, hover follows presses instead: BeginPress sets it and EndPress drops it.
    bool hoverFromMouse = false;
    std::vector<Press> presses;
    // Reused every frame so the passes do not allocate.
    std::vector<Touch> touches;
    std::vector<Candidate> candidates;
    GameObject* current = nullptr;
    int currentFinger = 0;
    Vector2 currentDelta;
};

State& S() {
    return EngineState<State>::Get();
}

// The pointer goes into the vector, so it is invalid once a press is added or removed, which a
// handler can do.
Press* FindPress(int finger) {
    for (auto& p : S().presses) {
        if (p.finger == finger) return &p;
    }
    return nullptr;
}

// Converts a screen pixel to the space the root's tap areas are tested in. Without a root that is
// the virtual screen; under a canvas, the canvas's local point offset by the root's position;
// otherwise the virtual point taken through the root's transform.
Vector2 PointInRoot(Transform* root, Vector2 pixel) {
    if (!root) return Root::ScreenToVirtual(pixel);
    if (auto* canvas = root->gameObject().GetComponent<Canvas>()) {
        return root->position().xy() + canvas->ScreenToLocal(pixel);
    }
    return root->TransformPoint(Vector3(Root::ScreenToVirtual(pixel), 0.0f)).xy();
}

// Sends to the pressed object and to its scroll view when that sits elsewhere.
void DispatchPress(const Press& p, const std::function<void(PointerHandler&)>& fn) {
    GameObject* target = p.target.get();
    if (target) EventSystem::Dispatch(*target, fn);
    ScrollView* sv = p.scrollView.get();
    // A scroll view on the target itself was already reached by Dispatch. One elsewhere still gets
    // the event when the target has been destroyed.
    if (sv && &sv->gameObject() != target && sv->isActiveAndEnabled()) {
        SafeCall("UI event", [&] { fn(*sv); });
    }
}

void SetHovered(GameObject* object) {
    auto& s = S();
    GameObject* old = s.hovered.get();
    if (old == object) return;
    // Stored before the events go out, so a handler that asks for the hovered object sees the new
    // one.
    s.hovered = Ref<GameObject>(object);
    if (old) EventSystem::Dispatch(*old, [](PointerHandler& h) { h.OnPointerHover(false); });
    if (object) EventSystem::Dispatch(*object, [](PointerHandler& h) { h.OnPointerHover(true); });
}

}  // namespace

float EventSystem::dragThreshold() {
    return S().dragThreshold;
}
void EventSystem::setDragThreshold(float units) {
    // Negative values become 0, and at 0 a drag starts with the first movement of nonzero length.
    S().dragThreshold = std::max(0.0f, units);
}
GameObject* EventSystem::hoveredObject() {
    return S().hovered.get();
}
GameObject* EventSystem::selectedObject() {
    return S().selected.get();
}
bool EventSystem::isDragging() {
    return std::any_of(S().presses.begin(), S().presses.end(), [](const Press& p) { return p.dragging; });
}
bool EventSystem::backKeyDown() {
    return Input::backKeyDown();
}
bool EventSystem::hoverFromMouse() {
    return S().hoverFromMouse;
}
void EventSystem::setHoverFromMouse(bool on) {
    S().hoverFromMouse = on;
}
GameObject* EventSystem::currentObject() {
    return S().current;
}
int EventSystem::currentFinger() {
    return S().currentFinger;
}
Vector2 EventSystem::currentDelta() {
    return S().currentDelta;
}

void EventSystem::setSelectedObject(GameObject* object) {
    auto& s = S();
    GameObject* old = s.selected.get();
    if (old == object) return;
    s.selected = Ref<GameObject>(object);
    if (old) Dispatch(*old, [](PointerHandler& h) { h.OnPointerSelect(false); });
    if (object) Dispatch(*object, [](PointerHandler& h) { h.OnPointerSelect(true); });
}

void EventSystem::Dispatch(GameObject& object, const std::function<void(PointerHandler&)>& fn) {
    struct Target {
        Ref<Behaviour> behaviour;
        PointerHandler* handler;
    };
    // Collected before any call, because a handler may add or remove components and disturb the
    // loop over them.
    std::vector<Target> targets;
    for (const auto& c : object.components()) {
        auto* handler = dynamic_cast<PointerHandler*>(c.get());
        auto* behaviour = dynamic_cast<Behaviour*>(c.get());
        if (handler && behaviour && behaviour->IsAlive() && behaviour->isActiveAndEnabled()) {
            targets.push_back({Ref<Behaviour>(behaviour), handler});
        }
    }
    auto& s = S();
    // Dispatches nest when a handler triggers another event, so the outer object is put back at
    // the end.
    GameObject* outer = s.current;
    s.current = &object;
    for (auto& t : targets) {
        // An earlier handler may have disabled or destroyed this one.
        Behaviour* b = t.behaviour.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        SafeCall("UI event", [&] { fn(*t.handler); });
    }
    s.current = outer;
}

// Works in two passes: a shape test picks the candidates, then only those have their UI context
// looked up and are ranked.
HitResult EventSystem::HitTest(Vector2 pixel) {
    auto& s = S();
    s.candidates.clear();
    Transform* lastRoot = nullptr;
    bool havePoint = false;
    Vector2 point;
    for (TapArea* area : UiSystem::activeTapAreas()) {
        const TapArea::Shape& shape = area->shape();
        // Neighbouring areas with the same root share one conversion. The flag is needed because a
        // null root equals the initial lastRoot.
        if (!havePoint || shape.root != lastRoot) {
            point = PointInRoot(shape.root, pixel);
            lastRoot = shape.root;
            havePoint = true;
        }
        if (shape.Contains(point)) s.candidates.push_back({area, point});
    }
    HitResult best;
    TapArea* bestArea = nullptr;
    int bestPanel = 0, bestDepth = 0;
    for (const Candidate& c : s.candidates) {
        const UiContext ctx = UiSystem::ContextOf(c.area->gameObject());
        // An area skipped here lets the hit fall through to what lies beneath. One that is merely
        // not interactable still wins and covers what is below it.
        if (!ctx.blocksRaycasts || !ctx.ClipContains(c.point)) continue;
        if (ctx.root) {
            if (const auto* root = ctx.root->gameObject().GetComponent<Root>();
                root && !root->touchesEnabled())
                continue;
        }
        const int depth = c.area->hitDepth();
        bool above = !bestArea;
        if (!above) {
            // Panel depth decides first, then hit depth, then hierarchy order: an area of depth 0
            // in panel 2 beats one of depth 9 in panel 1.
            if (ctx.panelDepth != bestPanel) {
                above = ctx.panelDepth > bestPanel;
            } else if (depth != bestDepth) {
                above = depth > bestDepth;
            } else {
                above = UiSystem::CompareHierarchy(c.area->transform(), bestArea->transform()) > 0;
            }
        }
        if (above) {
            bestArea = c.area;
            bestPanel = ctx.panelDepth;
            bestDepth = depth;
            best = {&c.area->gameObject(), ctx.interactable};
        }
    }
    s.candidates.clear();
    return best;
}

bool EventSystem::IsPressing(int finger) {
    return FindPress(finger) != nullptr;
}

GameObject* EventSystem::pressedObject(int finger) {
    Press* p = FindPress(finger);
    return p ? p->target.get() : nullptr;
}

bool EventSystem::IsDragging(int finger) {
    Press* p = FindPress(finger);
    return p && p->dragging;
}

void EventSystem::BeginPress(int finger, GameObject* target) {
    auto& s = S();
    // Keeps to one press per finger: a repeated begin cancels the old press, with its release
    // events but no click.
    if (FindPress(finger)) EndPress(finger, nullptr, true);
    Press p;
    p.finger = finger;
    p.target = Ref<GameObject>(target);
    if (target) p.scrollView = Ref<ScrollView>(target->GetComponentInParent<ScrollView>());
    // Recorded before any event goes out, so a handler can already query or end this press. The
    // dispatch below uses the local copy.
    s.presses.push_back(p);
    s.currentFinger = finger;
    // A null target clears both the selection and the hover.
    setSelectedObject(target);
    SetHovered(target);
    DispatchPress(p, [](PointerHandler& h) { h.OnPointerPress(true); });
}

void EventSystem::MovePress(int finger, Vector2 delta) {
    auto& s = S();
    Press* p = FindPress(finger);
    if (!p) return;
    p->total += delta;
    if (!p->dragging) {
        // With a threshold of 10 and two moves of 6 in the same direction, the first returns here;
        // the second brings the total to 12 and starts the drag with a delta of 12.
        if (p->total.magnitude() <= s.dragThreshold) return;
        p->dragging = true;
        // The moves below the threshold count too, so dragged content stays under the finger.
        delta = p->total;
        // Copied because a handler may add or remove presses, which would leave p dangling.
        const Press copy = *p;
        s.currentFinger = finger;
        DispatchPress(copy, [](PointerHandler& h) { h.OnPointerDragStart(); });
        if (!FindPress(finger)) return;  // released from inside a handler
    }
    const Press copy = *FindPress(finger);
    // Set again, since a drag start handler may have processed another finger.
    s.currentFinger = finger;
    s.currentDelta = delta;
    DispatchPress(copy, [delta](PointerHandler& h) { h.OnPointerDrag(delta); });
}

void EventSystem::EndPress(int finger, GameObject* releasedOver, bool cancelled) {
    auto& s = S();
    auto it = std::find_if(s.presses.begin(), s.presses.end(),
                           [finger](const Press& p) { return p.finger == finger; });
    if (it == s.presses.end()) return;
    const Press p = *it;
    // Removed before the handlers run, so they see the finger as released and a nested EndPress
    // for it returns at once.
    s.presses.erase(it);
    s.currentFinger = finger;
    if (p.dragging) DispatchPress(p, [](PointerHandler& h) { h.OnPointerDragEnd(); });
    DispatchPress(p, [](PointerHandler& h) { h.OnPointerPress(false); });
    // Read again after the events above, which may have destroyed the target.
    GameObject* target = p.target.get();
    // A click needs a release over the pressed object with no drag in between. The null check
    // stops a press on nothing, released over nothing, from matching.
    if (!cancelled && !p.dragging && target && releasedOver == target) {
        Dispatch(*target, [](PointerHandler& h) { h.OnPointerClick(); });
    }
    // Another press may have taken the hover meanwhile, and then it stays there.
    if (!s.hoverFromMouse && s.hovered.get() == p.target.get()) SetHovered(nullptr);
}

void EventSystem::ProcessFrame() {
    auto& s = S();
    // Fingers that vanished without ending (an input reset) are cancelled.
    for (size_t i = s.presses.size(); i-- > 0;) {
        // Cancelling a press runs handlers that may remove others, so the index can fall past the
        // end.
        if (i >= s.presses.size()) continue;
        const int finger = s.presses[i].finger;
        // Presses under this finger have no touch to match and would otherwise be cancelled on
        // every frame.
        if (finger == kDriverFinger) continue;
        const auto& live = Input::touches();
        if (std::none_of(live.begin(), live.end(),
                         [finger](const Touch& t) { return t.fingerId == finger; })) {
            EndPress(finger, nullptr, true);
        }
    }
    // A copy: handlers may reset input.
    s.touches.assign(Input::touches().begin(), Input::touches().end());
    // Touch deltas are in pixels, while drag totals and the threshold are in virtual units.
    const float toVirtual = Root::PixelSizeAdjustment();
    for (const Touch& t : s.touches) {
        switch (t.phase) {
            case TouchPhase::Began: {
                const HitResult hit = HitTest(t.position);
                // A press on something not interactable is still recorded, with a null target, so
                // it also clears the selection.
                BeginPress(t.fingerId, hit.interactable ? hit.object : nullptr);
                break;
            }
            case TouchPhase::Moved:
                MovePress(t.fingerId, t.deltaPosition * toVirtual);
                break;
            case TouchPhase::Ended: {
                // The last movement is applied before the release, so it can still turn a would-be
                // click into a drag.
                if (t.deltaPosition != Vector2::zero) MovePress(t.fingerId, t.deltaPosition * toVirtual);
                const HitResult hit = HitTest(t.position);
                EndPress(t.fingerId, hit.interactable ? hit.object : nullptr, false);
                break;
            }
            case TouchPhase::Canceled:
                EndPress(t.fingerId, nullptr, true);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    // While a finger is down, the hover stays where the press put it.
    if (s.hoverFromMouse && s.presses.empty()) {
        const HitResult hit = HitTest(Input::mousePosition().xy());
        SetHovered(hit.interactable ? hit.object : nullptr);
    }
}

void EventSystem::Reset() {
    auto& s = S();
    // Presses, hover and selection are dropped silently: no release, hover or deselect events are
    // sent.
    s.presses.clear();
    s.hovered.reset();
    s.selected.reset();
    s.hoverFromMouse = false;
    s.dragThreshold = kDefaultDragThreshold;
    s.current = nullptr;
    s.currentFinger = 0;
    s.currentDelta = Vector2::zero;
}

}  // namespace engine::ui
