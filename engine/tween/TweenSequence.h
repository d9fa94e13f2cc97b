#pragma once

#include <functional>
#include <string>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens and callbacks. The sequence owns its children's timing: their delays become lead-ins
// on the timeline, their update modes are ignored and they cannot be paused or completed on their own
// (killing a child removes it from the timeline). Children do not take part in newest-wins. Build the whole
// timeline before the sequence starts (after its delay, at the next tween update); changes after that are
// ignored with a warning. Set a child's delay and loops before adding it: its place on the timeline is fixed
// then (an endless child plays once). Callbacks, and each child's OnComplete, run when the play head passes
// them going forwards, once per loop; a yoyo loop playing backwards runs none. Children's OnKill runs when
// the sequence ends. Incremental loops play as Restart.
class TweenSequence : public TweenHandle {
  public:
    TweenSequence() = default;

    // At the end of the timeline.
    TweenSequence& Append(TweenHandle tween);
    // At the start time of the tween appended, joined or inserted last.
    TweenSequence& Join(TweenHandle tween);
    TweenSequence& Insert(float time, TweenHandle tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float time, std::function<void()> fn);

    // The handle's options, returning the sequence so that building can go on.
    TweenSequence& SetDelay(float seconds);
    TweenSequence& SetEase(Ease ease);
    TweenSequence& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenSequence& SetUpdate(UpdateMode mode);
    TweenSequence& SetTarget(const void* target, std::string property = {});
    TweenSequence& SetTarget(const Object* target, std::string property = {});
    TweenSequence& SetId(std::string id);
    TweenSequence& OnStart(std::function<void()> fn);
    TweenSequence& OnUpdate(std::function<void()> fn);
    TweenSequence& OnComplete(std::function<void()> fn);
    TweenSequence& OnKill(std::function<void()> fn);
    TweenSequence& Pause();
    TweenSequence& Play();

  private:
    friend class TweenManager;
    TweenSequence(uint32_t index, uint32_t gen) : TweenHandle(index, gen) {}
};

}  // namespace engine
