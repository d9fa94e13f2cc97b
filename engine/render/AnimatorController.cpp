/*
 * Builds the state machines that animators play and keeps a registry of them by name. Building
 * goes layer, states, then transitions, because a transition is refused unless its destination and
 * its source already exist in that layer. Lookups are linear searches that give an index or -1
 * without logging, while the building calls log a warning and return false when they refuse
 * something. Conditions refer to parameters by name, so adding a transition also declares the
 * parameters still missing.
 */
#include "engine/render/AnimatorController.h"

#include <map>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The transparent std::less<> lets Find search with a string_view without building a std::string.
struct Controllers {
    static constexpr std::string_view kStateName = "animator controllers";
    std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> byName;
};

std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& Registry() {
    return EngineState<Controllers>::Get().byName;
}

// Gives the type for a parameter that a condition names before it is declared. If maps to Bool,
// never to Trigger, so a trigger has to be declared before its transition is added.
AnimatorParameterType TypeFor(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return AnimatorParameterType::Float;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            break;
    }
    return AnimatorParameterType::Int;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    AddLayer(kBaseLayer);
}

// The new layer has no states and default index 0, so the first state added becomes its default.
// The constructor already made layer 0, so the first call from outside returns 1.
int AnimatorController::AddLayer(std::string name) {
    layers_.push_back({std::move(name), {}, 0, {}});
    return layerCount() - 1;
}

// The pointer goes into layers_, so a later AddLayer may leave it dangling.
const AnimatorLayer* AnimatorController::layer(int index) const {
    if (index < 0 || index >= layerCount()) return nullptr;
    return &layers_[static_cast<size_t>(index)];
}

AnimatorLayer* AnimatorController::MutableLayer(int index) {
    if (index < 0 || index >= layerCount()) {
        Log::Warning("AnimatorController '" + name_ + "': no layer " + std::to_string(index));
        return nullptr;
    }
    return &layers_[static_cast<size_t>(index)];
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A bad layer index and an unknown state both give -1, so a caller cannot tell them apart from the
// result.
int AnimatorController::FindState(int layerIndex, std::string_view name) const {
    const AnimatorLayer* l = layer(layerIndex);
    if (!l) return -1;
    for (size_t i = 0; i < l->states.size(); ++i) {
        if (l->states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::AddState(int layerIndex, std::string name, AnimationClip clip, float speed) {
    AnimatorLayer* l = MutableLayer(layerIndex);
    if (!l) return false;
    // The name must be unique within its layer, since transitions and lookups find states by name
    // alone.
    if (FindState(layerIndex, name) >= 0) {
        Log::Warning("AnimatorController '" + name_ + "': state '" + name + "' already exists");
        return false;
    }
    l->states.push_back({std::move(name), std::move(clip), speed, {}});
    return true;
}

bool AnimatorController::SetDefaultState(int layerIndex, std::string_view name) {
    int state = FindState(layerIndex, name);
    if (state < 0) {
        Log::Warning("AnimatorController '" + name_ + "': no state '" + std::string(name) + "'");
        return false;
    }
    // A bad layer index has already ended above, because FindState gives -1 for it too; indexing
    // needs no further check.
    layers_[static_cast<size_t>(layerIndex)].defaultState = state;
    return true;
}

// Both ends are checked before anything is stored, so a refused transition adds neither itself nor
// parameters.
bool AnimatorController::AddTransition(int layerIndex, std::string_view from, AnimatorTransition transition) {
    AnimatorLayer* l = MutableLayer(layerIndex);
    if (!l) return false;
    if (FindState(layerIndex, transition.destination) < 0) {
        Log::Warning("AnimatorController '" + name_ + "': no state '" + transition.destination + "'");
        return false;
    }
    std::vector<AnimatorTransition>* list = nullptr;
    // Compares the text, not the pointer, so any string equal to kAnyState selects the any-state
    // list, ahead of a search for a source state.
    if (from == kAnyState) {
        list = &l->anyStateTransitions;
    } else {
        int source = FindState(layerIndex, from);
        if (source < 0) {
            Log::Warning("AnimatorController '" + name_ + "': no state '" + std::string(from) + "'");
            return false;
        }
        list = &l->states[static_cast<size_t>(source)].transitions;
    }
    // Parameters already declared keep their type. When two conditions name the same new
    // parameter, the first decides: Greater followed by Equals on one name leaves it a Float. Only
    // parameters_ grows here, so list stays valid.
    for (const auto& c : transition.conditions) {
        if (FindParameter(c.parameter) < 0) AddParameter(c.parameter, TypeFor(c.mode));
    }
    list->push_back(std::move(transition));
    return true;
}

bool AnimatorController::AddTriggerTransition(int layerIndex, std::string_view from, std::string to,
                                              std::string trigger) {
    // Must come before AddTransition, which would otherwise declare the name as Bool because the
    // condition's mode is If.
    if (FindParameter(trigger) < 0) AddParameter(trigger, AnimatorParameterType::Trigger);
    AnimatorTransition t;
    t.destination = std::move(to);
    t.conditions.push_back({AnimatorConditionMode::If, std::move(trigger), 0.0f});
    return AddTransition(layerIndex, from, std::move(t));
}

bool AnimatorController::AddBoolTransition(int layerIndex, std::string_view from, std::string to,
                                           std::string parameter, bool value) {
    AnimatorTransition t;
    t.destination = std::move(to);
    t.conditions.push_back(
        {value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, std::move(parameter), 0.0f});
    return AddTransition(layerIndex, from, std::move(t));
}

// The transition has no conditions, so the exit time alone gates it: 1 means the end of the clip,
// 0.5 halfway through.
bool AnimatorController::AddExitTransition(int layerIndex, std::string_view from, std::string to,
                                           float exitTime) {
    AnimatorTransition t;
    t.destination = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return AddTransition(layerIndex, from, std::move(t));
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    int found = FindParameter(name);
    if (found >= 0) {
        // Replaces the entry in place, default value included, so the indices of the other
        // parameters do not shift.
        parameters_[static_cast<size_t>(found)] = {std::move(name), type, defaultValue};
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A null controller is ignored and leaves an existing entry alone. A name already in use gets the
// new controller; holders of the old one keep it alive through their own shared_ptr.
void AnimatorController::Register(std::string name, std::shared_ptr<AnimatorController> controller) {
    if (!controller) return;
    Registry()[std::move(name)] = std::move(controller);
}

void AnimatorController::Register(std::shared_ptr<AnimatorController> controller) {
    if (!controller) return;
    // Copied out first because the call below moves the pointer, and the order in which arguments
    // are evaluated is not fixed.
    std::string name = controller->name();
    Register(std::move(name), std::move(controller));
}

std::shared_ptr<AnimatorController> AnimatorController::Find(std::string_view name) {
    auto& map = Registry();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// Drops only the registry's references; a controller still held elsewhere lives on.
void AnimatorController::ClearRegistry() {
    Registry().clear();
}

}  // namespace engine
