/*
 * Plays an animator controller's layers as state machines, with a current state and clock for each
 * layer and one value for each parameter. The controller is read as shared data; what changes
 * during play is kept here. Advance moves a layer's clock, fires the clip events it passed, then
 * follows ready transitions and carries leftover time into the next state. Events run outside code
 * that may destroy the animator, swap the controller or change the state, so the pass holds
 * references and compares entry serials to know when to stop. SyncWithController sizes the layer
 * and value arrays before they are used.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Enough for any chain of clip-end transitions a frame can hold; stops a cycle of zero-time ones.
constexpr int kMaxTransitionsPerFrame = 8;
// Loops of one clip whose events fire in one frame, for very short looping clips.
constexpr double kMaxEventLoopsPerFrame = 64.0;

// One counter serves all animators, so a serial marks a single entry into a state.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Animator::Animator() {
    RenderSystem::Register(this);
}
Animator::~Animator() {
    RenderSystem::Unregister(this);
}

// Old state indexes and values mean nothing to another controller, so they are cleared before the
// sync fills in defaults. A null controller leaves the animator with no layers.
void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    values_.clear();
    warnedEvents_.clear();
    SyncWithController();
}

void Animator::setController(std::string_view registeredName) {
    auto found = AnimatorController::Find(registeredName);
    if (!found) Log::Warning("Animator: no controller named '" + std::string(registeredName) + "'");
    // An unknown name still gets here with null, which takes away the current controller.
    setController(std::move(found));
}

bool Animator::Ready() const {
    if (controller_) return true;
    WarnNoController();
    return false;
}

void Animator::WarnNoController() const {
    if (warnedNoController_) return;
    warnedNoController_ = true;
    Log::Warning("Animator is not playing an AnimatorController");
}

// Only adds what is missing, so repeated calls keep running states and values. It has to be called
// again because a controller may gain layers, states or parameters after it was assigned.
void Animator::SyncWithController() {
    if (!controller_) return;
    const int count = controller_->layerCount();
    while (static_cast<int>(layers_.size()) < count) {
        LayerState l;
        // The first layer starts at full weight, the others at zero until SetLayerWeight raises
        // them.
        l.weight = layers_.empty() ? 1.0f : 0.0f;
        layers_.push_back(l);
    }
    for (int i = 0; i < count; ++i) {
        const AnimatorLayer* layer = controller_->layer(i);
        // A negative state means that the layer was not entered yet; a layer without states stays
        // so until it has one. The default index is clamped: 5 with three states picks state 2.
        if (layers_[static_cast<size_t>(i)].state < 0 && layer && !layer->states.empty()) {
            Enter(i, std::clamp(layer->defaultState, 0, static_cast<int>(layer->states.size()) - 1), 0.0);
        }
    }
    // values_ runs parallel to the controller's parameters, so an index from FindParameter fits
    // both.
    const auto& params = controller_->parameters();
    while (values_.size() < params.size())
        values_.push_back(params[values_.size()].defaultValue);
}

// The pointer leads into the controller's own state list, so fetch it again after code that might
// change that list.
const AnimatorState* Animator::StateOf(int layer) const {
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
    const AnimatorLayer* l = controller_->layer(layer);
    int state = layers_[static_cast<size_t>(layer)].state;
    if (!l || state < 0 || static_cast<size_t>(state) >= l->states.size()) return nullptr;
    return &l->states[static_cast<size_t>(state)];
}

// The serial is renewed even when the same state is entered again, which lets FireEvents notice a
// restart.
void Animator::Enter(int layer, int state, double time) {
    auto& l = layers_[static_cast<size_t>(layer)];
    l.state = state;
    l.time = time;
    l.serial = NextSerial();
}

// A negative layer searches the layers in order and takes the first that has the state. The whole
// name is tried before it is split at a dot, so a state name may itself contain one.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!Ready()) return;
    SyncWithController();
    auto tryLayer = [&](int index, std::string_view name) {
        int state = controller_->FindState(index, name);
        if (state < 0) return false;
        double length = controller_->layer(index)->states[static_cast<size_t>(state)].clip.effectiveLength();
        // Turns a fraction of the clip into seconds: 0.25 of a 2 second clip starts at 0.5.
        // Negative values start at zero.
        Enter(index, state, std::max(0.0, static_cast<double>(normalizedTime) * length));
        return true;
    };
    auto tryName = [&](std::string_view name) {
        if (layer >= 0) return layer < controller_->layerCount() && tryLayer(layer, name);
        for (int i = 0; i < controller_->layerCount(); ++i) {
            if (tryLayer(i, name)) return true;
        }
        return false;
    };
    if (tryName(stateName)) return;
    // "<layer>.<state>": the layer part picks the layer.
    auto dot = stateName.find('.');
    if (dot != std::string_view::npos) {
        int byName = controller_->FindLayer(stateName.substr(0, dot));
        // A layer given by number must agree with the one named in the text.
        if (byName >= 0 && (layer < 0 || layer == byName) && tryLayer(byName, stateName.substr(dot + 1)))
            return;
    }
    Log::Warning("Animator.Play: State could not be found");
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller_ && controller_->FindState(layer, stateName) >= 0;
}

// The pointer leads into values_, which may move when parameters are added, so use it at once.
float* Animator::MutableParameter(std::string_view name) {
    if (!Ready()) return nullptr;
    SyncWithController();
    int index = controller_->FindParameter(name);
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        Log::Warning("Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

const float* Animator::Parameter(std::string_view name) const {
    if (!Ready()) return nullptr;
    int index = controller_->FindParameter(name);
    if (index < 0) {
        Log::Warning("Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    if (static_cast<size_t>(index) < values_.size()) return &values_[static_cast<size_t>(index)];
    // A const read cannot sync, so a parameter added since the last sync reports its default.
    return &controller_->parameters()[static_cast<size_t>(index)].defaultValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (float* v = MutableParameter(name)) *v = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (float* v = MutableParameter(name)) *v = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (float* v = MutableParameter(name)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const float* v = Parameter(name);
    return v && *v != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (float* v = MutableParameter(name)) *v = value;
}
float Animator::GetFloat(std::string_view name) const {
    const float* v = Parameter(name);
    return v ? *v : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Values are stored as floats, which hold whole numbers exactly up to 2^24; GetInteger rounds
    // to the nearest on the way back.
    if (float* v = MutableParameter(name)) *v = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const float* v = Parameter(name);
    return v ? static_cast<int>(std::lround(*v)) : 0;
}

int Animator::layerCount() const {
    return controller_ ? controller_->layerCount() : 0;
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorLayer* l = controller_ ? controller_->layer(layer) : nullptr;
    return l ? l->name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    SyncWithController();
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
        Log::Warning("Invalid Layer Index '" + std::to_string(layer) + "'");
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    if (!controller_) return info;
    if (layer < 0 || layer >= controller_->layerCount()) {
        Log::Warning("Invalid Layer Index '" + std::to_string(layer) + "'");
        return info;
    }
    const AnimatorState* state = StateOf(layer);
    if (!state) {
        // Not yet synced (a controller grown after assignment): report the layer's default state.
        const AnimatorLayer* l = controller_->layer(layer);
        if (l->states.empty()) return info;
        state = &l->states[static_cast<size_t>(
            std::clamp(l->defaultState, 0, static_cast<int>(l->states.size()) - 1))];
        info.normalizedTime = 0.0f;
    } else {
        // Not wrapped for loops: 3 seconds into a 2 second clip gives 1.5.
        info.normalizedTime =
            static_cast<float>(layers_[static_cast<size_t>(layer)].time / state->clip.effectiveLength());
    }
    info.name = state->name;
    info.fullPath = controller_->layer(layer)->name + "." + state->name;
    info.length = state->clip.effectiveLength();
    info.speed = state->speed;
    info.loop = state->clip.loop;
    return info;
}

// Assigning the same controller again puts the layers back in their default states and the
// parameters at their defaults.
void Animator::Rebind() {
    auto controller = controller_;
    setController(std::move(controller));
}

void Animator::OnDisable() {
    if (!keepStateOnDisable_) Rebind();
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    // Held for the pass: an event handler may swap or drop the controller.
    auto running = controller_;
    const Ref<Animator> self(this);
    SyncWithController();
    for (int i = 0; i < running->layerCount(); ++i) {
        const AnimatorState* state = StateOf(i);
        if (!state) continue;
        AdvanceLayer(i, static_cast<double>(dt) * speed_ * state->speed);
        // self must be tested first: once a handler has destroyed the animator, controller_ can no
        // longer be read.
        if (!self || controller_ != running) return;
    }
}

void Animator::AdvanceLayer(int layer, double delta) {
    const Ref<Animator> self(this);
    auto& l = layers_[static_cast<size_t>(layer)];
    // A zero delta also ends here, so a paused animator follows no transitions even when their
    // conditions hold.
    if (delta <= 0.0) {
        // Played backwards, time stops at the start; events and clip ends are for forward play.
        l.time = std::max(0.0, l.time + delta);
        return;
    }
    const double from = l.time;
    l.time += delta;
    // A handler may have replaced the layer array, so l must not be used from here on; the loop
    // below indexes layers_ anew.
    if (!FireEvents(layer, from, from + delta)) return;
    for (int hop = 0; hop < kMaxTransitionsPerFrame; ++hop) {
        const AnimatorTransition* t = FindTransition(layer);
        if (!t) return;
        const AnimatorState* current = StateOf(layer);
        double now = layers_[static_cast<size_t>(layer)].time;
        // Time past the exit point is passed on: with a 2 second clip, exit time 0.75 and the
        // clock at 1.75, the exit was at 1.5 and 0.25 is carried over. Without an exit time the
        // new state starts at zero.
        double carry =
            t->hasExitTime ? std::max(0.0, now - t->exitTime * current->clip.effectiveLength()) : 0.0;
        int destination = controller_->FindState(layer, t->destination);
        if (destination < 0) return;
        // Triggers are used up before the new state's events fire, so one set again by a handler
        // stays set for the next transition.
        for (const auto& c : t->conditions) {
            int p = controller_->FindParameter(c.parameter);
            if (p >= 0 && static_cast<size_t>(p) < values_.size() &&
                controller_->parameters()[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger) {
                values_[static_cast<size_t>(p)] = 0.0f;
            }
        }
        Enter(layer, destination, carry);
        if (!FireEvents(layer, 0.0, carry) || !self) return;
    }
}

// Fires the events in [from, to) and returns false when the caller must stop, because a handler
// destroyed the animator, swapped the controller or moved the layer to another entry.
bool Animator::FireEvents(int layer, double from, double to) {
    if (!(to > from)) return true;
    const AnimatorState* state = StateOf(layer);
    if (!state || state->clip.events.empty()) return true;
    // Copied: a handler may change the controller under us.
    const std::vector<AnimationEvent> events = state->clip.events;
    const double length = state->clip.effectiveLength();
    const bool loop = state->clip.loop;
    const uint64_t serial = layers_[static_cast<size_t>(layer)].serial;
    const auto running = controller_;
    const Ref<Animator> self(this);

    // The clock keeps counting over loops. With length 1, from 0.9 and to 2.3, loops 0 to 2 are
    // visited, and an event at 0.2 fires at 1.2 and 2.2.
    double firstLoop = loop ? std::floor(from / length) : 0.0;
    double lastLoop = loop ? std::min(std::floor(to / length), firstLoop + kMaxEventLoopsPerFrame) : 0.0;
    for (double k = firstLoop; k <= lastLoop; k += 1.0) {
        for (const auto& e : events) {
            double at = k * length + e.time;
            // The end is left out, so an event right on it fires once, at the start of the next
            // span.
            if (at < from || at >= to) continue;
            SendEvent(e.functionName);
            if (!self) return false;
            if (controller_ != running || static_cast<size_t>(layer) >= layers_.size() ||
                layers_[static_cast<size_t>(layer)].serial != serial) {
                return false;
            }
        }
    }
    return true;
}

// Receivers are gathered before the first call, since a handler may add or destroy components
// during the sending. One that is gone by its turn is skipped.
void Animator::SendEvent(const std::string& method) {
    std::vector<Ref<Behaviour>> receivers;
    for (auto* b : gameObject().GetComponents<Behaviour>()) {
        if (b->HasMethod(method)) receivers.emplace_back(b);
    }
    if (receivers.empty()) {
        // insert succeeds only the first time, so a missing receiver is reported once per method
        // until the controller is set again.
        if (warnedEvents_.insert(method).second) {
            Log::Warning("AnimationEvent '" + method + "' on '" + name() + "' has no receiver!");
        }
        return;
    }
    for (auto& r : receivers) {
        if (auto* b = r.get()) b->SendMessage(method);
    }
}

// Transitions from any state come before the current state's own, and within a list the first
// ready one wins.
const AnimatorTransition* Animator::FindTransition(int layer) const {
    const AnimatorLayer* l = controller_->layer(layer);
    const AnimatorState* current = StateOf(layer);
    if (!l || !current) return nullptr;
    const double now = layers_[static_cast<size_t>(layer)].time;
    auto ready = [&](const AnimatorTransition& t) {
        // The exit time is a fraction of the clip, compared with the unwrapped clock: 0.75 of 2
        // seconds is reached at 1.5 and stays reached in later loops.
        if (t.hasExitTime && now < t.exitTime * current->clip.effectiveLength()) return false;
        for (const auto& c : t.conditions) {
            if (!Holds(c)) return false;
        }
        return true;
    };
    for (const auto& t : l->anyStateTransitions) {
        // Without the name check, a condition that stays true would restart the current state over
        // and over.
        if (t.destination != current->name && ready(t)) return &t;
    }
    for (const auto& t : current->transitions) {
        if (ready(t)) return &t;
    }
    return nullptr;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    int p = controller_->FindParameter(c.parameter);
    // A condition on an unknown parameter fails in each mode, IfNot included.
    if (p < 0 || static_cast<size_t>(p) >= values_.size()) return false;
    float v = values_[static_cast<size_t>(p)];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0.0f;
        case AnimatorConditionMode::IfNot:
            return v == 0.0f;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // Compared as whole numbers, since integers are stored as floats: 2.4 counts as equal
            // to 2.
            return std::lround(v) == std::lround(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return std::lround(v) != std::lround(c.threshold);
    }
    return false;
}

}  // namespace engine
