#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

// Runs every tween. One per engine (an engine state); it updates in the frame's Tweens phase through an
// engine phase hook that it installs itself the first time a tween is created (Install() does it up front,
// and is idempotent). Engine::Shutdown drops the hook and the manager, and with them every tween and the
// defaults, silently: the next engine starts clean. Generations are never reused, so a handle kept from an
// earlier engine stays empty.
//
// Slots live in a deque (stable addresses while callbacks create tweens) and are recycled; a slot that ends
// during an update is released once the update is over, so callbacks may kill or create tweens freely.
class TweenManager {
  public:
    static constexpr std::string_view kStateName = "tweens";
    static TweenManager& Get() { return EngineState<TweenManager>::Get(); }
    ~TweenManager();

    void Install();
    bool installed() const { return hookId_ != 0; }
    // One frame: scaled tweens advance by Time::deltaTime(), unscaled ones by Time::unscaledDeltaTime().
    void Update();
    // Same with explicit deltas (benchmarks, tools).
    void Tick(float scaledDt, float unscaledDt);
    // Forgets every tween without callbacks and restores the defaults.
    void Reset();

    // Tweens that are neither completed nor killed, sequence children included.
    size_t activeCount() const;

    UpdateMode defaultUpdateMode() const { return defaultMode_; }
    void setDefaultUpdateMode(UpdateMode mode) { defaultMode_ = mode; }
    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease ease) { defaultEase_ = ease; }

    // Creation, for Tweens and other front ends: a fresh playing slot with the defaults, already listed for
    // update (it advances from the next update). Fill it in before returning the handle.
    TweenSlot& Allocate(TweenKind kind, uint32_t& index);
    static TweenHandle MakeHandle(uint32_t index, uint32_t gen) { return TweenHandle(index, gen); }
    static TweenSequence MakeSequence(uint32_t index, uint32_t gen) { return TweenSequence(index, gen); }

  private:
    friend class TweenHandle;
    friend class TweenSequence;
    friend class Tweens;

    friend class EngineState<TweenManager>;
    TweenManager() = default;

    // Handle access: the slot when the tween is still active, else null.
    TweenSlot* Resolve(uint32_t index, uint32_t gen);
    const TweenSlot* Resolve(uint32_t index, uint32_t gen) const;

    void Kill(uint32_t index, bool complete);
    void Complete(uint32_t index);
    int KillMatching(const void* target, std::string_view id, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const void* target) const;

    void AddToSequence(uint32_t seqIndex, uint32_t gen, double at, TweenHandle child, bool join, bool append);
    void AddCallback(uint32_t seqIndex, uint32_t gen, double at, std::function<void()> fn, bool append);
    void AddInterval(uint32_t seqIndex, uint32_t gen, double seconds);

    // Update machinery.
    void Advance(uint32_t index, float dt);
    bool Begin(uint32_t index);
    void Goto(uint32_t index, double position, bool fire);
    void GotoSequence(uint32_t index, double position, bool fire);
    void MoveSequence(uint32_t index, double time, bool fire, bool forward);
    void Apply(uint32_t index, double position);
    void Finish(uint32_t index);
    void Stop(uint32_t index, bool undoOffset);
    void KillOlder(uint32_t index);
    void Release(uint32_t index);
    void FlushReleases();
    void ApplyOffset(TweenSlot& s, Vector3 offset);
    Vector3 OffsetOn(const Transform* t, OffsetChannel channel) const;
    void ClearAll();

    struct Scope {
        explicit Scope(TweenManager& m) : m_(m) { ++m_.depth_; }
        ~Scope() {
            if (--m_.depth_ == 0) m_.FlushReleases();
        }
        TweenManager& m_;
    };

    std::deque<TweenSlot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;   // top-level tweens, in creation order
    std::vector<uint32_t> pending_;  // ended, released at depth 0
    std::vector<uint32_t> pendingSpare_;
    std::vector<uint32_t> offsets_;  // started shakes and punches: absolute tweens write around them
    int depth_ = 0;
    bool resetPending_ = false;
    bool activeDirty_ = false;
    uint64_t orderCounter_ = 0;
    int hookId_ = 0;
    UpdateMode defaultMode_ = UpdateMode::Scaled;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
