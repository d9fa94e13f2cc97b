#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // The starting value: a number for Float and Int, non-zero for a true Bool or a set Trigger.
    float defaultValue = 0.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move to another state of the same layer when every condition holds and, with an exit time, once the
// source state's normalised time reaches exitTime. Transitions are instant.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    // From whichever state is current, never into itself; checked before the current state's own.
    std::vector<AnimatorTransition> anyStateTransitions;
};

// A state machine built in code: layers of named states, each playing a clip, joined by transitions on
// parameters or at clip end. Animators share a controller; each keeps its own state and parameter values.
// Controllers are registered by name so that scene builders can assign them. Build it completely before
// animators use it: states and layers may be added later, but never removed.
class AnimatorController {
  public:
    static constexpr const char* kAnyState = "Any State";
    static constexpr const char* kBaseLayer = "Base Layer";

    // Starts with one layer, "Base Layer".
    explicit AnimatorController(std::string name = "Controller");

    const std::string& name() const { return name_; }

    int AddLayer(std::string name);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Null for an index out of range.
    const AnimatorLayer* layer(int index) const;
    int FindLayer(std::string_view name) const;
    // -1 when the layer has no such state.
    int FindState(int layer, std::string_view name) const;

    // The first state of a layer is its default. A bad layer or a name already used there is refused with a
    // warning.
    bool AddState(int layer, std::string name, AnimationClip clip, float speed = 1.0f);
    bool SetDefaultState(int layer, std::string_view name);

    // From a state, or from kAnyState. Parameters named by the conditions and not yet declared are declared:
    // If/IfNot as Bool, Greater/Less as Float, Equals/NotEqual as Int.
    bool AddTransition(int layer, std::string_view from, AnimatorTransition transition);
    // Shorthands: on a trigger (declared as one), on a bool value, and at the end of the source clip.
    bool AddTriggerTransition(int layer, std::string_view from, std::string to, std::string trigger);
    bool AddBoolTransition(int layer, std::string_view from, std::string to, std::string parameter,
                           bool value);
    bool AddExitTransition(int layer, std::string_view from, std::string to, float exitTime = 1.0f);

    // Declares (or retypes) a parameter.
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // -1 when undeclared.
    int FindParameter(std::string_view name) const;

    // Registry by name.
    static void Register(std::string name, std::shared_ptr<AnimatorController> controller);
    static void Register(std::shared_ptr<AnimatorController> controller);
    static std::shared_ptr<AnimatorController> Find(std::string_view name);
    static void ClearRegistry();

  private:
    AnimatorLayer* MutableLayer(int index);

    std::string name_;
    std::vector<AnimatorLayer> layers_;
    std::vector<AnimatorParameter> parameters_;
};

}  // namespace engine
