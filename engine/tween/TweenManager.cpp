/*
 * Owns the tween slots and moves them once per frame from an engine phase hook. Tick advances the
 * top-level tweens; Advance lets Begin capture the start value when the delay is over, Goto writes
 * the value for a position, and Finish or Stop ends the tween. A sequence moves its own children
 * along its timeline through the same Begin and Goto. Since callbacks may create, kill or reset
 * tweens at many points, an ended slot is first marked killed and queued, and FlushReleases clears
 * it later; code that holds a slot must test killed again after such a call.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// Axis masks use bit 1 for x, 2 for y and 4 for z.
constexpr uint8_t kAllAxes = 7;
// A frame that jumps over more sequence loops than this skips straight to the last ones.
constexpr int kMaxLoopsPerUpdate = 64;
// Keeps absurd vibrato * duration from allocating without bound.
constexpr int kMaxShakePoints = 4096;

// Names what a tween claims for itself when KillOlder looks for rivals; None means it conflicts
// with nothing. Shakes claim a property of their own per channel, so a shake and a move can run on
// one transform together. RotateAdd adds its share to whatever rotation is there, and a value
// tween claims something only with both a target and a property name.
TweenProperty PropertyOf(const TweenSlot& s) {
    switch (s.kind) {
        case TweenKind::Position:
            return TweenProperty::Position;
        case TweenKind::Scale:
            return TweenProperty::Scale;
        case TweenKind::RotateFast:
        case TweenKind::RotateEuler:
            return TweenProperty::Rotation;
        case TweenKind::Offset:
            switch (s.channel) {
                case OffsetChannel::Position:
                    return TweenProperty::ShakePosition;
                case OffsetChannel::Rotation:
                    return TweenProperty::ShakeRotation;
                case OffsetChannel::Scale:
                    return TweenProperty::ShakeScale;
            }
            return TweenProperty::None;
        case TweenKind::Value:
            return (s.target && !s.property.empty()) ? TweenProperty::Value : TweenProperty::None;
        case TweenKind::RotateAdd:
        case TweenKind::Sequence:
            return TweenProperty::None;
    }
    return TweenProperty::None;
}

bool Conflicts(const TweenSlot& a, const TweenSlot& b) {
    const TweenProperty p = PropertyOf(a);
    if (p == TweenProperty::None || p != PropertyOf(b)) return false;
    if (p == TweenProperty::Value)
        return a.target != nullptr && a.target == b.target && a.property == b.property;
    // A transform tween writes its transform, whatever key SetTarget gave it for Kill: two tweens keyed by
    // one owner on two transforms both run (a prompt's star stopped growing when its balloon's began).
    if (a.transform == nullptr || a.transform != b.transform) return false;
    // Tweens on separate axes can share a transform: x (1) and y (2) have no bit in common, while
    // x (1) and xy (3) do.
    if (p == TweenProperty::Position || p == TweenProperty::Scale) return (a.axes & b.axes) != 0;
    return true;
}

double Cycle(const TweenSlot& s) {
    return s.kind == TweenKind::Sequence ? s.seqDuration : s.duration;
}
// A loop of no length counts as finite even when set to repeat for ever, so that Advance can
// finish it.
bool Finite(const TweenSlot& s) {
    return s.loops > 0 || Cycle(s) <= 0.0;
}
// An endless tween counts as one loop here. A 2 s cycle with 3 loops gives 6.
double Total(const TweenSlot& s) {
    return Cycle(s) * (s.loops > 0 ? s.loops : 1);
}

struct LoopPoint {
    int loop;
    double t;  // progress within the loop, 0..1
};

// Splits a position into a loop number and the progress within it. With a cycle of 2 and 3 loops,
// position 5 is loop 2 at 0.5. Position 6 is loop 2 at 1.0, not loop 3 at 0, so a finished tween
// rests on its end value. A cycle of 0 is at its end at once.
LoopPoint Locate(double position, double cycle, int loops) {
    if (cycle <= 0.0) return {loops > 0 ? loops - 1 : 0, 1.0};
    if (loops > 0 && position >= cycle * loops) return {loops - 1, 1.0};
    const double n = std::floor(position / cycle);
    // The cap keeps the cast within int and leaves room for the loop + 1 in Complete.
    const int loop = n >= static_cast<double>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(n);
    return {loop, std::clamp((position - n * cycle) / cycle, 0.0, 1.0)};
}

// Masked axes from `value`, the others from `current`.
Vector3 MergeAxes(Vector3 current, Vector3 value, uint8_t axes) {
    if (axes == kAllAxes) return value;
    if (axes & 1) current.x = value.x;
    if (axes & 2) current.y = value.y;
    if (axes & 4) current.z = value.z;
    return current;
}

// Axes outside the mask end where they start, so their change is 0. From (1, 2, 3) with `to` (5,
// 5, 5) and only x masked, the end is (5, 2, 3), or (6, 2, 3) when relative.
Vector4 MaskedTarget(Vector4 start, Vector4 to, uint8_t axes, bool relative) {
    Vector4 end = start;
    for (int i = 0; i < 3; ++i) {
        if (axes & (1 << i)) end[i] = relative ? start[i] + to[i] : to[i];
    }
    return end;
}

// Fills the points a shake or punch swings through. Vibrato 10 over 0.5 s gives 5 points. Both
// loops stop before the last point, which stays zero so that the motion ends at rest.
void BuildShakePoints(TweenSlot& s) {
    const double wanted = std::round(static_cast<double>(s.vibrato) * s.duration);
    // At least two points are needed: the fades divide by n - 1.
    const int n = static_cast<int>(
        std::clamp(std::isfinite(wanted) ? wanted : 2.0, 2.0, static_cast<double>(kMaxShakePoints)));
    s.points.assign(static_cast<size_t>(n), Vector3::zero);
    const float last = static_cast<float>(n - 1);
    if (s.punch) {
        const float elasticity = Mathf::Clamp01(s.elasticity);
        for (int i = 0; i < n - 1; ++i) {
            const float fade = 1.0f - static_cast<float>(i) / last;
            // Swings alternate in sign and shrink evenly. With 5 points and elasticity 0.5 the
            // factors are 1, -0.375, 0.5, -0.125 and the final 0.
            s.points[static_cast<size_t>(i)] = s.strength * (fade * ((i % 2 == 0) ? 1.0f : -elasticity));
        }
        return;
    }
    RandomStream& random = Random::Cosmetic();
    const float spread = Mathf::Clamp(s.randomness, 0.0f, 180.0f);
    Vector3 dir = random.onUnitSphere();
    for (int i = 0; i < n - 1; ++i) {
        const float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / last : 1.0f;
        s.points[static_cast<size_t>(i)] = Vector3::Scale(dir, s.strength) * fade;
        // Each swing heads back roughly the way it came, turned by up to `spread` degrees.
        Vector3 axis = Vector3::Cross(dir, random.onUnitSphere()).normalized();
        // A cross product of parallel vectors has no direction to turn about. Try up instead, and
        // then right, for the case where dir itself lies along up.
        if (axis.sqrMagnitude() < 0.5f) axis = Vector3::Cross(dir, Vector3::up).normalized();
        if (axis.sqrMagnitude() < 0.5f) axis = Vector3::right;
        dir = Quaternion::AngleAxis(random.Range(-spread, spread), axis) * (-dir);
    }
}

// Eased progress runs over n equal segments, the first of which starts from zero, so point i is
// reached at (i + 1) / n. With 5 points and e = 0.3, seg is 1.5: halfway from point 0 to point 1.
Vector3 OffsetAt(const TweenSlot& s, float e) {
    const size_t n = s.points.size();
    if (n == 0) return Vector3::zero;
    const float seg = Mathf::Clamp01(e) * static_cast<float>(n);
    const size_t i = static_cast<size_t>(seg);
    // At e = 1 the index equals n, one past the end, so the last point is returned as it is.
    if (i >= n) return s.points[n - 1];
    const Vector3 from = i == 0 ? Vector3::zero : s.points[i - 1];
    return Vector3::LerpUnclamped(from, s.points[i], seg - static_cast<float>(i));
}

// Callbacks run from a copy so that one replacing itself (or killing its tween) stays safe.
void Invoke(const std::function<void()>& fn, const char* where) {
    if (!fn) return;
    auto copy = fn;
    SafeCall(where, copy);
}

// The last callbacks of a killed tween run in place: no handle reaches a killed slot to replace them, and the
// slot is cleared only once the outermost update or call returns.
void InvokeLast(const std::function<void()>& fn, const char* where) {
    if (fn) SafeCall(where, fn);
}

}  // namespace

TweenManager::~TweenManager() {
    // Captured state may run code as it goes; let it find a whole manager.
    ClearAll();
}

void TweenManager::Install() {
    // Allocate calls this for each new tween; the stored id keeps it to one hook.
    if (hookId_ != 0) return;
    hookId_ = Engine::AddPhaseHook(FramePhase::Tweens, [] { Get().Update(); });
}

void TweenManager::Update() {
    Tick(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::Tick(float scaledDt, float unscaledDt) {
    Scope scope(*this);
    // Tweens created during this pass wait for the next one.
    const size_t n = active_.size();
    // A callback may call Reset in mid-pass, which marks the slots killed and ends this loop.
    for (size_t i = 0; i < n && !resetPending_; ++i) {
        const uint32_t index = active_[i];
        TweenSlot& s = slots_[index];
        // Children are skipped because their sequence moves them; advancing them here too would
        // count their time twice.
        if (!s.inUse || s.killed || s.isChild || !s.playing) continue;
        Advance(index, s.mode == UpdateMode::Scaled ? scaledDt : unscaledDt);
    }
}

// Puts the defaults back and drops the tweens without running OnComplete or OnKill.
void TweenManager::Reset() {
    defaultMode_ = UpdateMode::Scaled;
    defaultEase_ = Ease::OutQuad;
    if (depth_ > 0) {
        // Inside an update or a callback: end everything now, free it when the stack unwinds.
        for (auto& s : slots_)
            s.killed = true;
        // The frames further up the stack still refer to slots, so the storage must outlive them.
        // They see killed and return, and FlushReleases does the clearing.
        resetPending_ = true;
        return;
    }
    ClearAll();
}

void TweenManager::ClearAll() {
    std::deque<TweenSlot> old;
    // Swapping first leaves the members empty and consistent before a captured object's destructor
    // can call back in.
    old.swap(slots_);
    free_.clear();
    active_.clear();
    pending_.clear();
    offsets_.clear();
    activeDirty_ = false;
    resetPending_ = false;
    // Captured state may run code as it is destroyed; keep that from flushing half-cleared lists.
    ++depth_;
    old.clear();
    --depth_;
}

size_t TweenManager::activeCount() const {
    size_t count = 0;
    // Paused and delayed tweens count, and so do the children of sequences.
    for (const auto& s : slots_)
        count += (s.inUse && !s.killed) ? 1 : 0;
    return count;
}

// Takes a freed slot if there is one and gives it a new generation, which is what makes older
// handles to the same index stale.
TweenSlot& TweenManager::Allocate(TweenKind kind, uint32_t& index) {
    Install();
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // slots_ is a deque, so growing it at the end leaves references to existing slots valid.
        // Advance and others rely on this, as they hold a slot across callbacks that may create
        // tweens.
        slots_.emplace_back();
    }
    TweenSlot& s = slots_[index];
    s.inUse = true;
    // Process-wide, never reset: a handle from an earlier engine never matches a tween of this one.
    static uint32_t generations = 0;
    // Generation 0 is the mark of an empty handle, so the counter steps over it when it wraps.
    if (++generations == 0) ++generations;
    s.gen = generations;
    s.kind = kind;
    // Creation order decides in KillOlder which of two rivals gives way.
    s.order = ++orderCounter_;
    s.mode = defaultMode_;
    // With the default OutQuad a sequence's whole timeline would be warped on top of its
    // children's own easing.
    s.ease = (kind == TweenKind::Sequence || kind == TweenKind::Offset) ? Ease::Linear : defaultEase_;
    active_.push_back(index);
    return s;
}

// The one test for a live handle: the slot must be in use, not killed and of the same generation.
// A killed slot fails at once, though its contents stay until the flush.
TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t gen) {
    if (gen == 0 || index >= slots_.size()) return nullptr;
    TweenSlot& s = slots_[index];
    return (s.inUse && !s.killed && s.gen == gen) ? &s : nullptr;
}

const TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t gen) const {
    if (gen == 0 || index >= slots_.size()) return nullptr;
    const TweenSlot& s = slots_[index];
    return (s.inUse && !s.killed && s.gen == gen) ? &s : nullptr;
}

// Moves one top-level tween by a frame. Time beyond the delay is not lost: with a delay of 0.5 and
// elapsed at 0.6, the first value written is the one for 0.1.
void TweenManager::Advance(uint32_t index, float dt) {
    TweenSlot& s = slots_[index];
    s.elapsed += dt;
    const double position = s.elapsed - s.delay;
    if (position < 0.0) return;
    if (!s.started && !Begin(index)) return;
    Goto(index, position, true);
    // Goto may have ended the tween, through a dead target, a throwing setter or a sequence
    // callback.
    if (s.killed) return;
    if (s.onUpdate) Invoke(s.onUpdate, "Tween OnUpdate");
    if (s.killed) return;
    if (Finite(s) && position >= Total(s)) Finish(index);
}

// Takes the start value at the moment the delay ends, so the tween leaves from wherever the object
// is by then. The change is stored as a difference that Apply scales. Returns false if the tween
// ended on the way, and callers must then leave it alone.
bool TweenManager::Begin(uint32_t index) {
    TweenSlot& s = slots_[index];
    // Set before the callbacks below, so that a sequence refuses changes from its own OnStart.
    s.started = true;
    if (s.life.expired()) {
        Stop(index, false);
        return false;
    }
    Transform* t = s.transform;
    switch (s.kind) {
        case TweenKind::Position: {
            // Start from where the object is without the shakes on it: they are added back on every write.
            const Vector3 local = t->localPosition() - OffsetOn(t, OffsetChannel::Position);
            const Transform* parent = t->parent();
            // Shakes are offsets in local space, so they are removed there before the point is
            // taken through the parent into world space.
            const Vector4 current(s.local || !parent ? local : parent->TransformPoint(local), 0.0f);
            s.start = current;
            s.change = MaskedTarget(current, s.to, s.axes, s.relative) - current;
            break;
        }
        case TweenKind::Scale: {
            // A from-tween got its start at creation and keeps the captured end in `to`.
            if (!s.hasFrom) {
                const Vector4 current(t->localScale() - OffsetOn(t, OffsetChannel::Scale), 0.0f);
                s.start = current;
                s.change = MaskedTarget(current, s.to, s.axes, s.relative) - current;
            } else {
                s.change = s.to - s.start;
            }
            break;
        }
        case TweenKind::RotateFast: {
            // The shake was multiplied in on the right, so its inverse on the right takes it off
            // again.
            s.qStart = (s.local ? t->localRotation() : t->rotation()) *
                       Quaternion::Inverse(Quaternion::Euler(OffsetOn(t, OffsetChannel::Rotation)));
            s.qEnd = s.relative ? s.qStart * Quaternion::Euler(s.to.xyz()) : Quaternion::Euler(s.to.xyz());
            break;
        }
        case TweenKind::RotateEuler: {
            const Quaternion q = (s.local ? t->localRotation() : t->rotation()) *
                                 Quaternion::Inverse(Quaternion::Euler(OffsetOn(t, OffsetChannel::Rotation)));
            s.start = Vector4(q.eulerAngles(), 0.0f);
            // Differences are taken per angle, which keeps full turns: from 10 to 370 is a change
            // of 360, where RotateFast would see no rotation at all.
            s.change = s.relative ? s.to : s.to - s.start;
            break;
        }
        case TweenKind::RotateAdd:
            s.start = Vector4::zero;
            s.change = s.to;
            s.last = Vector4::zero;
            break;
        case TweenKind::Offset:
            BuildShakePoints(s);
            // The offset must be zero before the slot joins offsets_, as OffsetOn adds up `last`
            // from there on.
            s.last = Vector4::zero;
            offsets_.push_back(index);
            break;
        case TweenKind::Value:
            try {
                // The getter is caller code; if it throws, just this tween ends and the rest of
                // the pass goes on.
                s.start = s.get();
            } catch (...) {
                Log::Exception(std::current_exception(), "Tween getter");
                Stop(index, false);
                return false;
            }
            s.change = s.relative ? s.to : s.to - s.start;
            break;
        case TweenKind::Sequence:
            s.seqLoop = 0;
            break;
    }
    // Runs after the start value is captured, so the new tween carries on from where the older one
    // left the object. Children are exempt, as tweens on one property may follow each other in a
    // sequence.
    if (!s.isChild) KillOlder(index);
    if (s.onStart) Invoke(s.onStart, "Tween OnStart");
    return !s.killed;
}

// `fire` matters to sequences alone, where it allows timeline callbacks to run.
void TweenManager::Goto(uint32_t index, double position, bool fire) {
    if (slots_[index].kind == TweenKind::Sequence) {
        GotoSequence(index, position, fire);
    } else {
        Apply(index, position);
    }
}

// Replaces this shake's previous offset with a new one and leaves other movement in place. With x
// at 3.2, of which 0.2 was the last offset, a new offset of 0.5 gives 3.5. An offset of zero takes
// the shake off.
void TweenManager::ApplyOffset(TweenSlot& s, Vector3 offset) {
    Transform* t = s.transform;
    const Vector3 last = s.last.xyz();
    switch (s.channel) {
        case OffsetChannel::Position:
            t->setLocalPosition(t->localPosition() - last + offset);
            break;
        case OffsetChannel::Scale:
            t->setLocalScale(t->localScale() - last + offset);
            break;
        case OffsetChannel::Rotation:
            t->setLocalRotation(t->localRotation() * Quaternion::Inverse(Quaternion::Euler(last)) *
                                Quaternion::Euler(offset));
            break;
    }
    s.last = Vector4(offset, 0.0f);
}

Vector3 TweenManager::OffsetOn(const Transform* t, OffsetChannel channel) const {
    Vector3 sum;
    for (uint32_t i : offsets_) {
        const TweenSlot& o = slots_[i];
        // Killed shakes stay listed until the next flush, so they are left out here.
        if (!o.killed && o.transform == t && o.channel == channel) sum += o.last.xyz();
    }
    return sum;
}

void TweenManager::Apply(uint32_t index, double position) {
    TweenSlot& s = slots_[index];
    if (s.life.expired()) {
        Stop(index, false);
        return;
    }
    const LoopPoint lp = Locate(position, s.duration, s.loops);
    // Odd loops of a yoyo run back. Time is reversed before the easing, so the curve is retraced
    // rather than started afresh from the far end.
    const bool backwards = s.loopType == LoopType::Yoyo && (lp.loop & 1);
    const float t = static_cast<float>(backwards ? 1.0 - lp.t : lp.t);
    const float e = Easing::Evaluate(s.ease, t);
    // An incremental loop starts where the one before it ended. Loop 3 at e = 0.5 gives k = 3.5,
    // so a change of 2 has moved 7 from the start.
    const float k = e + (s.loopType == LoopType::Incremental ? static_cast<float>(lp.loop) : 0.0f);
    Transform* tf = s.transform;
    try {
        switch (s.kind) {
            case TweenKind::Value:
                s.set(s.start + s.change * k);
                break;
            case TweenKind::Position: {
                const Vector3 value = (s.start + s.change * k).xyz();
                const Vector3 shake = OffsetOn(tf, OffsetChannel::Position);
                if (s.local) {
                    tf->setLocalPosition(MergeAxes(tf->localPosition(), value + shake, s.axes));
                } else {
                    tf->setPosition(s.axes == kAllAxes ? value : MergeAxes(tf->position(), value, s.axes));
                    // The value was set in world space without the shake, which is local and so
                    // added in a second step. Unmasked axes still carry theirs from before and get
                    // nothing more.
                    if (shake != Vector3::zero) {
                        tf->setLocalPosition(tf->localPosition() + MergeAxes(Vector3::zero, shake, s.axes));
                    }
                }
                break;
            }
            case TweenKind::Scale: {
                const Vector3 value = (s.start + s.change * k).xyz() + OffsetOn(tf, OffsetChannel::Scale);
                tf->setLocalScale(MergeAxes(tf->localScale(), value, s.axes));
                break;
            }
            case TweenKind::RotateFast: {
                // Unclamped, so that Back and Elastic can swing past both ends.
                const Quaternion q = Quaternion::SlerpUnclamped(s.qStart, s.qEnd, e) *
                                     Quaternion::Euler(OffsetOn(tf, OffsetChannel::Rotation));
                if (s.local) {
                    tf->setLocalRotation(q);
                } else {
                    tf->setRotation(q);
                }
                break;
            }
            case TweenKind::RotateEuler: {
                const Quaternion q = Quaternion::Euler((s.start + s.change * k).xyz()) *
                                     Quaternion::Euler(OffsetOn(tf, OffsetChannel::Rotation));
                if (s.local) {
                    tf->setLocalRotation(q);
                } else {
                    tf->setRotation(q);
                }
                break;
            }
            case TweenKind::RotateAdd: {
                // Only this frame's share is applied, so other rotations of the object add up with it.
                const Vector4 amount = s.change * k;
                const Quaternion step = Quaternion::Euler((amount - s.last).xyz());
                s.last = amount;
                if (s.rotateMode == RotateMode::WorldAxisAdd) {
                    // Multiplying on the left turns about the world's axes, on the right about the
                    // object's own.
                    tf->setRotation(step * tf->rotation());
                } else {
                    tf->setLocalRotation(tf->localRotation() * step);
                }
                break;
            }
            case TweenKind::Offset:
                ApplyOffset(s, OffsetAt(s, e));
                break;
            case TweenKind::Sequence:
                break;
        }
    } catch (...) {
        Log::Exception(std::current_exception(), "Tween setter");
        Stop(index, false);
    }
}

// Plays out the loops passed since the last call one after the other, then moves to the eased time
// in the current loop.
void TweenManager::GotoSequence(uint32_t index, double position, bool fire) {
    TweenSlot& s = slots_[index];
    const double cycle = s.seqDuration;
    const LoopPoint lp = Locate(position, cycle, s.loops);
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // A jump from loop 0 to loop 100 continues at loop 99, so callbacks in the loops between do
    // not fire.
    if (lp.loop - s.seqLoop > kMaxLoopsPerUpdate) s.seqLoop = lp.loop - 1;
    while (s.seqLoop < lp.loop) {
        // Finish the current loop, then turn around (yoyo) or rewind every child to its start.
        const bool wasBackwards = yoyo && (s.seqLoop & 1);
        MoveSequence(index, wasBackwards ? 0.0 : cycle, fire, !wasBackwards);
        if (s.killed) return;
        ++s.seqLoop;
        for (auto& e : s.entries)
            e.fired = e.completed = false;
        if (!yoyo) {
            // The rewind is silent for timeline callbacks. A yoyo needs none, as it already stands
            // at the end it turns from.
            MoveSequence(index, 0.0, false, false);
            if (s.killed) return;
        }
    }
    const bool backwards = yoyo && (lp.loop & 1);
    const double t = backwards ? 1.0 - lp.t : lp.t;
    const double time =
        cycle > 0.0 ? std::clamp(Easing::Evaluate(s.ease, static_cast<float>(t)) * cycle, 0.0, cycle) : 0.0;
    MoveSequence(index, time, fire, !backwards);
}

// Brings the children to one point of the timeline. Children that reach their end stay alive,
// since a later loop or a backward pass moves them again; they are stopped when the sequence ends.
void TweenManager::MoveSequence(uint32_t index, double time, bool fire, bool forward) {
    TweenSlot& s = slots_[index];
    // Children in timeline order going forwards, in reverse going backwards, so that consecutive tweens on
    // one property hand over cleanly.
    const size_t n = s.entries.size();
    for (size_t k = 0; k < n; ++k) {
        // A started sequence refuses new entries, so this reference holds while callbacks run.
        SequenceEntry& e = s.entries[forward ? k : n - 1 - k];
        if (e.callback) {
            if (forward && fire && !e.fired && time >= e.at) {
                e.fired = true;
                Invoke(e.callback, "Tween sequence callback");
                if (s.killed) return;
            }
            continue;
        }
        TweenSlot* c = Resolve(e.index, e.gen);
        if (!c) continue;
        const double raw = time - e.at;
        // A child whose time has not come stays untouched, so that its start value is captured
        // when it is reached.
        if (raw < 0.0 && !c->started) continue;
        // A child is held at its end after its span and put back to its start before it. Placed at
        // 1 with a span of 2, it stands at 2 when the time is 4.
        const double local = std::clamp(raw, 0.0, e.span);
        // A child that has not moved gets no second write and no OnUpdate.
        if (local == e.lastLocal) continue;
        e.lastLocal = local;
        double childPosition = local - c->delay;
        if (childPosition < 0.0) {
            if (!c->started) continue;
            // Moving back into the delay of a started child shows its start value.
            childPosition = 0.0;
        }
        if (!c->started && !Begin(e.index)) continue;
        // The child's clock is set rather than added to, so its handle reports the right elapsed
        // time in both directions.
        c->elapsed = c->delay + childPosition;
        Goto(e.index, childPosition, fire && forward);
        if (c->killed) continue;
        if (c->onUpdate) Invoke(c->onUpdate, "Tween OnUpdate");
        if (forward && local >= e.span && !e.completed && !c->killed) {
            e.completed = true;
            Invoke(c->onComplete, "Tween OnComplete");
        }
        if (s.killed) return;
    }
}

// Ends a tween that has reached its final value. The slot is marked killed before the callbacks,
// so its handle already reads as dead inside OnComplete and a Kill from there does nothing.
// Children stop first, which puts their OnKill ahead of the sequence's OnComplete.
void TweenManager::Finish(uint32_t index) {
    TweenSlot& s = slots_[index];
    if (s.killed) return;
    s.completed = true;
    s.killed = true;
    activeDirty_ = true;
    for (auto& e : s.entries) {
        if (!e.callback && Resolve(e.index, e.gen)) Stop(e.index, false);
    }
    InvokeLast(s.onComplete, "Tween OnComplete");
    InvokeLast(s.onKill, "Tween OnKill");
    Release(index);
}

// Ends a tween where it stands, without OnComplete, and takes a sequence's children with it.
// Marking it killed first makes a repeated call from OnKill return at once.
void TweenManager::Stop(uint32_t index, bool undoOffset) {
    TweenSlot& s = slots_[index];
    if (s.killed) return;
    s.killed = true;
    activeDirty_ = true;
    // A shake cut short puts the object back where the shake found it.
    if (undoOffset && s.kind == TweenKind::Offset && s.started && !s.life.expired()) {
        ApplyOffset(s, Vector3::zero);
    }
    for (auto& e : s.entries) {
        if (!e.callback && Resolve(e.index, e.gen)) Stop(e.index, undoOffset);
    }
    InvokeLast(s.onKill, "Tween OnKill");
    Release(index);
}

void TweenManager::Kill(uint32_t index, bool complete) {
    Scope scope(*this);
    // A child cannot be completed by itself, since its position belongs to the sequence; it is
    // stopped instead.
    if (complete && !slots_[index].isChild) {
        Complete(index);
    } else {
        Stop(index, true);
    }
}

void TweenManager::Complete(uint32_t index) {
    Scope scope(*this);
    TweenSlot& s = slots_[index];
    if (s.killed || s.isChild) return;
    if (!s.started) {
        // Skips what is left of the delay, so that the start value can be taken now.
        s.elapsed = std::max(s.elapsed, static_cast<double>(s.delay));
        if (!Begin(index)) return;
    }
    const double cycle = Cycle(s);
    // An endless tween is cut to the loop it is in. With a cycle of 2 at position 5 it is in loop
    // 2, so loops becomes 3 and the total 6.
    if (s.loops < 0 && cycle > 0.0) s.loops = Locate(s.elapsed - s.delay, cycle, -1).loop + 1;
    const double total = Total(s);
    s.elapsed = s.delay + total;
    Goto(index, total, true);
    if (s.killed) return;
    if (s.onUpdate) Invoke(s.onUpdate, "Tween OnUpdate");
    Finish(index);
}

void TweenManager::KillOlder(uint32_t index) {
    const TweenSlot& s = slots_[index];
    if (PropertyOf(s) == TweenProperty::None) return;
    // Goes by index and reads the size afresh, because an OnKill run by Stop may append tweens.
    // Those have a higher order and are passed over.
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t j = active_[i];
        if (j == index) continue;
        TweenSlot& other = slots_[j];
        if (!other.inUse || other.killed || other.isChild || other.order > s.order) continue;
        if (Conflicts(s, other)) Stop(j, true);
    }
}

// Matches by target if there is one, and by id only when the target is null. An empty id with no
// target matches nothing, as it would otherwise hit tweens that have no id.
int TweenManager::KillMatching(const void* target, std::string_view id, bool complete) {
    if (target == nullptr && id.empty()) return 0;
    Scope scope(*this);
    int count = 0;
    // Every slot, sequence children included: the caller wants nothing to touch this target any more.
    for (uint32_t j = 0; j < slots_.size(); ++j) {
        TweenSlot& s = slots_[j];
        if (!s.inUse || s.killed) continue;
        const bool match = target ? (s.target == target || s.owner == target) : s.id == id;
        if (!match) continue;
        // A child that its sequence has already taken down is skipped as killed, so it does not
        // add to the count.
        ++count;
        if (complete && !s.isChild) {
            Complete(j);
        } else {
            Stop(j, true);
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    Scope scope(*this);
    for (uint32_t j = 0; j < slots_.size(); ++j) {
        TweenSlot& s = slots_[j];
        // Children end along with their sequence.
        if (!s.inUse || s.killed || s.isChild) continue;
        if (complete) {
            Complete(j);
        } else {
            Stop(j, true);
        }
    }
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    // Paused and delayed tweens count too, as do children inside sequences.
    for (const auto& s : slots_) {
        if (s.inUse && !s.killed && (s.target == target || s.owner == target)) return true;
    }
    return false;
}

void TweenManager::AddToSequence(uint32_t seqIndex, uint32_t gen, double at, TweenHandle child, bool join,
                                 bool append) {
    TweenSlot* seq = Resolve(seqIndex, gen);
    if (!seq) return;
    if (seq->started) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return;
    }
    TweenSlot* c = Resolve(child.index_, child.gen_);
    if (!c) return;
    // Refuse a tween already placed, and anything that would make the sequence contain itself.
    if (c->isChild) {
        Log::Warning("Tween: that tween is already in a sequence");
        return;
    }
    // Walks from this sequence up through its parents; meeting the child there would close a ring
    // that Stop and GotoSequence would follow without end.
    for (uint32_t p = seqIndex; p != TweenSlot::kNoParent; p = slots_[p].parent) {
        if (p == child.index_) {
            Log::Warning("Tween: a sequence cannot contain itself");
            return;
        }
    }
    if (c->loops < 0) {
        Log::Warning("Tween: an endless tween plays once inside a sequence");
        // The entry needs a finite span, which an endless tween cannot give.
        c->loops = 1;
    }
    // The sequence takes over from here: the child restarts on the sequence's timeline.
    c->started = false;
    c->elapsed = 0.0;
    c->isChild = true;
    c->parent = seqIndex;
    // Makes the next flush drop the child from active_, as the sequence moves it from now on.
    activeDirty_ = true;

    SequenceEntry e;
    // If the timeline is 3 long and the last tween was placed at 2, append gives 3 and join gives
    // 2. An explicit time below 0 becomes 0.
    e.at = append ? seq->seqDuration : (join ? seq->seqLastAt : std::max(0.0, at));
    // The span includes the child's delay and loops: a delay of 0.5 with 2 loops of 1 s gives 2.5.
    e.span = c->delay + Total(*c);
    e.index = child.index_;
    e.gen = child.gen_;
    seq->seqLastAt = e.at;
    seq->seqDuration = std::max(seq->seqDuration, e.at + e.span);
    // Inserting after entries of equal time keeps those in the order they were added, which
    // MoveSequence then follows.
    auto pos = std::upper_bound(seq->entries.begin(), seq->entries.end(), e.at,
                                [](double v, const SequenceEntry& x) { return v < x.at; });
    seq->entries.insert(pos, std::move(e));
}

// Places a callback that takes no time. It leaves seqLastAt alone, so a later join still lines up
// with the last tween and not with the callback.
void TweenManager::AddCallback(uint32_t seqIndex, uint32_t gen, double at, std::function<void()> fn,
                               bool append) {
    TweenSlot* seq = Resolve(seqIndex, gen);
    if (!seq || !fn) return;
    if (seq->started) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return;
    }
    SequenceEntry e;
    e.at = append ? seq->seqDuration : std::max(0.0, at);
    e.callback = std::move(fn);
    seq->seqDuration = std::max(seq->seqDuration, e.at);
    auto pos = std::upper_bound(seq->entries.begin(), seq->entries.end(), e.at,
                                [](double v, const SequenceEntry& x) { return v < x.at; });
    seq->entries.insert(pos, std::move(e));
}

void TweenManager::AddInterval(uint32_t seqIndex, uint32_t gen, double seconds) {
    TweenSlot* seq = Resolve(seqIndex, gen);
    // Written this way round so that NaN is refused along with zero and negative lengths.
    if (!seq || !(seconds > 0.0)) return;
    if (seq->started) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return;
    }
    // Only the length grows; the next appended entry lands after the gap.
    seq->seqDuration += seconds;
}

void TweenManager::Release(uint32_t index) {
    // The slot is queued rather than cleared, because callers up the stack still hold references
    // to it and read its killed flag.
    pending_.push_back(index);
}

// Empties the queue of ended slots and makes them available again. It repeats until the queue
// stays empty, since destroying captured state can end further tweens.
void TweenManager::FlushReleases() {
    // A raised depth makes a Reset from such a destructor wait, so the slots do not vanish under
    // this loop; the check below then picks it up.
    ++depth_;
    while (true) {
        if (resetPending_) {
            --depth_;
            ClearAll();
            return;
        }
        // Dead indexes must leave these lists before their slots are freed. Allocate appends the
        // index again on reuse, and a leftover entry would advance that tween twice a frame.
        if (activeDirty_) {
            activeDirty_ = false;
            std::erase_if(active_, [this](uint32_t i) {
                const TweenSlot& s = slots_[i];
                return !s.inUse || s.killed || s.isChild;
            });
            std::erase_if(offsets_, [this](uint32_t i) { return slots_[i].killed; });
        }
        if (pending_.empty()) break;
        // The batch and the list that fills meanwhile trade storage, so that a steady frame allocates none.
        std::vector<uint32_t> batch = std::move(pendingSpare_);
        batch.clear();
        batch.swap(pending_);
        for (uint32_t index : batch) {
            // Destroy the old contents after the slot is clean: captured state may run code as it goes.
            TweenSlot old = std::move(slots_[index]);
            slots_[index] = TweenSlot{};
            // The slot is already blank and listed as free when `old` goes out of scope, so a
            // destructor that creates a tween may get this very slot.
            free_.push_back(index);
        }
        batch.clear();
        pendingSpare_ = std::move(batch);
    }
    --depth_;
}

}  // namespace engine
