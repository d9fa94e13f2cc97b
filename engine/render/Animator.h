#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorStateInfo.h"

namespace engine {

class RenderSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController: per layer a current state whose clip time runs on, transitions on parameters
// or at clip end, and clip events that call a method by name.
//
// It advances once a frame in the Tweens phase (after Update, before LateUpdate) by the scaled frame time,
// or the unscaled one with UnscaledTime, times speed and the state's speed, while enabled on an active
// object. Each pass fires the clip events whose time falls in [previous time, new time), then takes the first
// transition that holds (any-state ones first), consuming the triggers it tested; a transition at clip end
// carries the overshoot into the next state, and chains of them may run several in one frame. Triggers stay
// set until a transition consumes them or ResetTrigger.
//
// A clip event calls SendMessage(method) on every behaviour of this object that registered that method
// (disabled ones included); an event that nobody receives is logged once per method as a warning.
// Disabling the animator resets states and parameters to the controller's defaults unless
// keepAnimatorStateOnDisable is set.
class Animator : public Behaviour {
  public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Assigning a controller starts every layer in its default state with default parameters.
    void setController(std::shared_ptr<AnimatorController> controller);
    // From the registry; an unknown name logs a warning and leaves no controller.
    void setController(std::string_view registeredName);

    // layer -1 finds the first layer with that state; the name may be "<layer>.<state>". An unknown state
    // logs "Animator.Play: State could not be found" and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Transitions are instant, so a cross-fade is a Play.
    void CrossFade(std::string_view stateName, float /*duration*/, int layer = -1,
                   float normalizedTime = 0.0f) {
        Play(stateName, layer, normalizedTime);
    }
    bool HasState(int layer, std::string_view stateName) const;

    // Parameters must be declared by the controller; an unknown name logs "Parameter '<name>' does not
    // exist."
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void setKeepAnimatorStateOnDisable(bool value) { keepStateOnDisable_ = value; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool value) { applyRootMotion_ = value; }

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // A layer out of range logs a warning and gives an empty info.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int /*layer*/) const { return false; }

    // Back to default states and parameter values.
    void Rebind();

    void OnDisable() override;

    // Moves time on by dt seconds (before speed); the frame pass calls it, tools may too.
    void Advance(float dt);

  private:
    friend class RenderSystem;
    struct LayerState {
        int state = -1;
        double time = 0.0;  // seconds into the state's clip
        float weight = 0.0f;
        uint64_t serial = 0;  // bumped on every state change, so that events see a Play made by a handler
    };

    bool Ready() const;
    void SyncWithController();
    const AnimatorState* StateOf(int layer) const;
    void Enter(int layer, int state, double time);
    void AdvanceLayer(int layer, double delta);
    // Fires events of the current state between the two clip times; false when the state changed meanwhile.
    bool FireEvents(int layer, double from, double to);
    void SendEvent(const std::string& method);
    const AnimatorTransition* FindTransition(int layer) const;
    bool Holds(const AnimatorCondition& c) const;
    float* MutableParameter(std::string_view name);
    const float* Parameter(std::string_view name) const;
    void WarnNoController() const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<float> values_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool applyRootMotion_ = false;
    mutable bool warnedNoController_ = false;
    std::set<std::string, std::less<>> warnedEvents_;
};

}  // namespace engine
