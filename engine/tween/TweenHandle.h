#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;

// A cheap handle to a tween (copy it freely). Once the tween has completed or was killed every call is a
// no-op and the queries read false, so a stale handle is always safe to use.
//
// Options set after the tween has started still apply where they can (ease, loops, callbacks, update mode);
// delay, relative and target take effect only before the start.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Not completed and not killed (a paused or delayed tween is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Past its delay: the start value has been taken.
    bool IsStarted() const;
    // Length of one loop in seconds (a sequence's full timeline), 0 for a dead handle.
    float Duration() const;
    // Time played since the delay ended, loops included.
    float Elapsed() const;

    // Stops the tween. With complete, it first jumps to its final value and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the final value (the end of the current loop for endless loops), runs OnComplete, then ends.
    void Complete();
    TweenHandle& Pause();
    TweenHandle& Play();

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // count < 0 loops forever; 0 counts as 1.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The target value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetUpdate(UpdateMode mode);
    // Key for Tweens::Kill(target). With a property name, the newest tween on (target, property) wins.
    TweenHandle& SetTarget(const void* target, std::string property = {});
    // As above; the tween also stops silently when the object is destroyed.
    TweenHandle& SetTarget(const Object* target, std::string property = {});
    TweenHandle& SetId(std::string id);
    TweenHandle& OnStart(std::function<void()> fn);
    // After each new value has been set.
    TweenHandle& OnUpdate(std::function<void()> fn);
    // After the final value has been set.
    TweenHandle& OnComplete(std::function<void()> fn);
    // When the tween ends for any reason (after OnComplete when it completed).
    TweenHandle& OnKill(std::function<void()> fn);

    bool operator==(const TweenHandle& other) const { return index_ == other.index_ && gen_ == other.gen_; }
    explicit operator bool() const { return IsActive(); }

  protected:
    friend class TweenManager;
    TweenHandle(uint32_t index, uint32_t gen) : index_(index), gen_(gen) {}

    uint32_t index_ = 0;
    uint32_t gen_ = 0;  // 0: no tween
};

}  // namespace engine
