/*
 * Turns tween requests into filled slots of the shared TweenManager and hands back handles built
 * from a slot's index and generation. The public calls funnel into a few private builders:
 * TransformTween for moves and scales, RotateTween for rotations, OffsetTween for shakes and
 * punches, and ValueTween for getter/setter pairs. The builders only record what a tween should
 * do; no stepping or easing is done here. ScaleFrom stands apart, as it fills its slot itself and
 * changes the transform at once. Killing, queries and defaults forward straight to the manager.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager& M() {
    return TweenManager::Get();
}

// Maps a duration that is not a positive finite number to zero: -2, NaN and infinity all become 0,
// while 0.25 stays 0.25. NaN needs no test of its own, since v > 0 is already false for it.
// TransformSlot and ValueTween both store their durations through here.
float Seconds(float v) {
    return (v > 0.0f && std::isfinite(v)) ? v : 0.0f;
}

// Taking Object first makes the key the address of the Object part, whatever the caller's static
// type. A class with several bases can have different addresses for its parts, so a key made
// straight from a derived pointer might not match one stored by TransformSlot.
const void* Key(const Object* o) {
    return static_cast<const void*>(o);
}

// Tweens::TimeScale's target, so that the newest time-scale tween wins.
const char kTimeScaleKey = 0;

// Fills in what all transform tweens share; the caller sets the fields of its own kind afterwards.
// index is an output: together with s.gen it makes the handle, so it must reach MakeHandle
// unchanged.
TweenSlot& TransformSlot(Transform& t, TweenKind kind, float duration, uint32_t& index) {
    TweenSlot& s = M().Allocate(kind, index);
    s.transform = &t;
    // The raw pointer above cannot tell whether the transform still exists; this reference can,
    // which lets the tween stop when the object is destroyed.
    s.life = Ref<Object>(t);
    s.target = Key(&t);
    // Stored beside target so that a kill by game object finds the tween as well as a kill by
    // transform.
    s.owner = Key(&t.gameObject());
    s.duration = Seconds(duration);
    return s;
}

// axes is a bit mask: 1 for x, 2 for y, 4 for z, so 7 drives all three. Components of `to` outside
// the mask are only filler. The start value is not read here because the tween may still be given
// a delay, during which the transform can move.
TweenHandle TransformTween(Transform& t, TweenKind kind, bool local, uint8_t axes, Vector4 to,
                           float duration) {
    uint32_t index = 0;
    TweenSlot& s = TransformSlot(t, kind, duration, index);
    s.local = local;
    s.axes = axes;
    s.to = to;
    return TweenManager::MakeHandle(index, s.gen);
}

// Puts value in one component and leaves the others at Vector4's default. OnAxis(1, 5) sets y to
// 5, and the caller's mask of 2 has to name the same axis.
Vector4 OnAxis(int axis, float value) {
    Vector4 v;
    v[axis] = value;
    return v;
}

TweenHandle RotateTween(Transform& t, Vector3 euler, float duration, RotateMode mode, bool local) {
    // RotateFast is the fallback for a mode that matches neither test below. The two additive
    // modes share one kind, so the mode itself is stored in the slot as well to keep local and
    // world axes apart.
    TweenKind kind = TweenKind::RotateFast;
    if (mode == RotateMode::FastBeyond360) kind = TweenKind::RotateEuler;
    if (mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd) kind = TweenKind::RotateAdd;
    uint32_t index = 0;
    TweenSlot& s = TransformSlot(t, kind, duration, index);
    s.local = local;
    s.rotateMode = mode;
    s.to = Vector4(euler, 0.0f);
    return TweenManager::MakeHandle(index, s.gen);
}

// Shared by shakes and punches, which differ in the punch flag and in which of randomness and
// elasticity carries meaning. There is no end value to store: strength is the size of the offset,
// or for a punch its direction and size.
TweenHandle OffsetTween(Transform& t, OffsetChannel channel, float duration, Vector3 strength, float vibrato,
                        float randomness, bool fadeOut, bool punch, float elasticity) {
    uint32_t index = 0;
    TweenSlot& s = TransformSlot(t, TweenKind::Offset, duration, index);
    s.channel = channel;
    s.strength = strength;
    // A negative, NaN or infinite vibrato becomes 0, in the same way as Seconds treats a duration.
    // Strength, randomness and elasticity are stored as given.
    s.vibrato = std::isfinite(vibrato) && vibrato > 0.0f ? vibrato : 0.0f;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    s.punch = punch;
    s.elasticity = elasticity;
    return TweenManager::MakeHandle(index, s.gen);
}

// Expects both functions to be callable; the public callers check this with Usable first. Unlike
// TransformSlot it records no life, owner or target, so whatever the functions capture must
// outlive the tween, or the caller must kill it in time. To be found by target, the tween needs
// SetTarget on its handle.
TweenHandle ValueTween(std::function<Vector4()> get, std::function<void(const Vector4&)> set, Vector4 to,
                       float duration) {
    uint32_t index = 0;
    TweenSlot& s = M().Allocate(TweenKind::Value, index);
    s.get = std::move(get);
    s.set = std::move(set);
    s.to = to;
    s.duration = Seconds(duration);
    return TweenManager::MakeHandle(index, s.gen);
}

// Works for the std::function types of all To overloads. On false the caller returns an empty
// handle before a slot is allocated, so a refused tween leaves nothing behind in the manager.
template <typename G, typename S>
bool Usable(const G& get, const S& set, const char* what) {
    if (get && set) return true;
    Log::Error(std::string("Tweens::") + what + " needs a getter and a setter");
    return false;
}

}  // namespace

void Tweens::Install() {
    M().Install();
}

TweenHandle Tweens::Move(Transform& t, Vector3 to, float duration) {
    return TransformTween(t, TweenKind::Position, false, 7, Vector4(to, 0.0f), duration);
}
TweenHandle Tweens::MoveLocal(Transform& t, Vector3 to, float duration) {
    return TransformTween(t, TweenKind::Position, true, 7, Vector4(to, 0.0f), duration);
}
// In the single-axis versions the mask is 1 shifted left by the OnAxis index: 1 with 0, 2 with 1,
// 4 with 2. A mismatched pair would drive an axis whose end value was never filled in.
TweenHandle Tweens::MoveX(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Position, false, 1, OnAxis(0, to), duration);
}
TweenHandle Tweens::MoveY(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Position, false, 2, OnAxis(1, to), duration);
}
TweenHandle Tweens::MoveZ(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Position, false, 4, OnAxis(2, to), duration);
}
TweenHandle Tweens::MoveLocalX(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Position, true, 1, OnAxis(0, to), duration);
}
TweenHandle Tweens::MoveLocalY(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Position, true, 2, OnAxis(1, to), duration);
}
TweenHandle Tweens::MoveLocalZ(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Position, true, 4, OnAxis(2, to), duration);
}

TweenHandle Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, false);
}
TweenHandle Tweens::RotateLocal(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, true);
}

TweenHandle Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return TransformTween(t, TweenKind::Scale, true, 7, Vector4(to, 0.0f), duration);
}
TweenHandle Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}
// Fills the slot directly because it needs a start value, which TransformTween does not take. With
// a scale of 1 and from 0, the slot holds start 0 and end 1, and the object is at 0 when the call
// returns.
TweenHandle Tweens::ScaleFrom(Transform& t, Vector3 from, float duration) {
    uint32_t index = 0;
    TweenSlot& s = TransformSlot(t, TweenKind::Scale, duration, index);
    s.local = true;
    s.hasFrom = true;
    // Must be read before setLocalScale below, otherwise start and end would be equal. If another
    // tween has the scale at 0.4 at this moment, 0.4 becomes the end.
    s.to = Vector4(t.localScale(), 0.0f);
    s.start = Vector4(from, 0.0f);
    // Shown at the from value at once, so that a delayed pop-in does not flash at full size first.
    t.setLocalScale(from);
    return TweenManager::MakeHandle(index, s.gen);
}
TweenHandle Tweens::ScaleFrom(Transform& t, float from, float duration) {
    return ScaleFrom(t, Vector3(from, from, from), duration);
}
TweenHandle Tweens::ScaleX(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Scale, true, 1, OnAxis(0, to), duration);
}
TweenHandle Tweens::ScaleY(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Scale, true, 2, OnAxis(1, to), duration);
}
TweenHandle Tweens::ScaleZ(Transform& t, float to, float duration) {
    return TransformTween(t, TweenKind::Scale, true, 4, OnAxis(2, to), duration);
}

// A single strength is spread over the three axes, so 0.5 becomes (0.5, 0.5, 0.5), and the Vector3
// overload does the rest.
TweenHandle Tweens::ShakePosition(Transform& t, float duration, float strength, float vibrato,
                                  float randomness, bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, float vibrato,
                                  float randomness, bool fadeOut) {
    return OffsetTween(t, OffsetChannel::Position, duration, strength, vibrato, randomness, fadeOut, false,
                       1.0f);
}
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, float strength, float vibrato,
                                  float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, float vibrato,
                                  float randomness, bool fadeOut) {
    return OffsetTween(t, OffsetChannel::Rotation, duration, strength, vibrato, randomness, fadeOut, false,
                       1.0f);
}
TweenHandle Tweens::ShakeScale(Transform& t, float duration, float strength, float vibrato, float randomness,
                               bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, float vibrato,
                               float randomness, bool fadeOut) {
    return OffsetTween(t, OffsetChannel::Scale, duration, strength, vibrato, randomness, fadeOut, false,
                       1.0f);
}

// Punches pass no randomness and always fade out; the vector takes the place of a shake's
// strength.
TweenHandle Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, float vibrato,
                                  float elasticity) {
    return OffsetTween(t, OffsetChannel::Position, duration, punch, vibrato, 0.0f, true, true, elasticity);
}
TweenHandle Tweens::PunchRotation(Transform& t, Vector3 punch, float duration, float vibrato,
                                  float elasticity) {
    return OffsetTween(t, OffsetChannel::Rotation, duration, punch, vibrato, 0.0f, true, true, elasticity);
}
TweenHandle Tweens::PunchScale(Transform& t, Vector3 punch, float duration, float vibrato, float elasticity) {
    return OffsetTween(t, OffsetChannel::Scale, duration, punch, vibrato, 0.0f, true, true, elasticity);
}

// Values of every type travel through the slot as a Vector4, so each overload wraps its functions
// to pack and unpack. A float uses x alone. The wrappers own the moved functions, so the caller's
// originals are not needed afterwards.
TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    if (!Usable(get, set, "To")) return {};
    return ValueTween([g = std::move(get)] { return Vector4(g(), 0.0f, 0.0f, 0.0f); },
                      [f = std::move(set)](const Vector4& v) { f(v.x); }, Vector4(to, 0.0f, 0.0f, 0.0f),
                      duration);
}

TweenHandle Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                       float duration) {
    if (!Usable(get, set, "To")) return {};
    return ValueTween(
        [g = std::move(get)] {
            const Vector2 v = g();
            return Vector4(v.x, v.y, 0.0f, 0.0f);
        },
        [f = std::move(set)](const Vector4& v) { f(Vector2(v.x, v.y)); }, Vector4(to.x, to.y, 0.0f, 0.0f),
        duration);
}

TweenHandle Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                       float duration) {
    if (!Usable(get, set, "To")) return {};
    return ValueTween([g = std::move(get)] { return Vector4(g(), 0.0f); },
                      [f = std::move(set)](const Vector4& v) { f(v.xyz()); }, Vector4(to, 0.0f), duration);
}

// The channels map r, g, b, a to x, y, z, w in both directions. Nothing is clamped, so an ease
// that overshoots can hand the setter channels beyond the end colour.
TweenHandle Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    if (!Usable(get, set, "To")) return {};
    return ValueTween(
        [g = std::move(get)] {
            const Color c = g();
            return Vector4(c.r, c.g, c.b, c.a);
        },
        [f = std::move(set)](const Vector4& v) { f(Color(v.x, v.y, v.z, v.w)); },
        Vector4(to.r, to.g, to.b, to.a), duration);
}

TweenHandle Tweens::Fade(std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
    // Checked here although To checks too: the clamping lambda below is always callable, so To
    // could not notice an empty setter inside it, and the first write would throw.
    if (!Usable(get, set, "Fade")) return {};
    // The clamp sits in the setter, so an overshooting 1.1 is written as 1. The getter's value and
    // `to` go through unclamped.
    return To(
        std::move(get), [f = std::move(set)](float a) { f(Mathf::Clamp01(a)); }, to, duration);
}

// Has no check of its own, so an empty function is logged by To under the name To.
TweenHandle Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
                            float duration) {
    return To(std::move(get), std::move(set), to, duration);
}

TweenHandle Tweens::FieldOfView(std::function<float()> get, std::function<void(float)> set, float to,
                                float duration) {
    return To(std::move(get), std::move(set), to, duration);
}

TweenHandle Tweens::Volume(std::function<float()> get, std::function<void(float)> set, float to,
                           float duration) {
    if (!Usable(get, set, "Volume")) return {};
    return To(
        std::move(get), [f = std::move(set)](float v) { f(Mathf::Clamp01(v)); }, to, duration);
}

// SetUpdate overrides the default update mode, whatever it is. SetTarget supplies the shared
// address and a non-empty property name, which getter/setter tweens need to take part in the
// newest-wins rule.
TweenHandle Tweens::TimeScale(float to, float duration) {
    return To([] { return Time::timeScale(); }, [](float v) { Time::setTimeScale(v); }, to, duration)
        .SetUpdate(UpdateMode::Unscaled)
        .SetTarget(static_cast<const void*>(&kTimeScaleKey), "timeScale");
}

// Only the slot is claimed here; the returned TweenSequence is what the caller fills.
TweenSequence Tweens::Sequence() {
    uint32_t index = 0;
    TweenSlot& s = M().Allocate(TweenKind::Sequence, index);
    return TweenManager::MakeSequence(index, s.gen);
}

// Goes through Key to compare the same address that TransformSlot stored. A pointer to a class
// derived from Object picks this overload over the const void* one, as C++ prefers a conversion to
// a base.
int Tweens::Kill(const Object* target, bool complete) {
    return M().KillMatching(Key(target), {}, complete);
}
// Compares the address as it is, for keys given to SetTarget that are not Objects.
int Tweens::Kill(const void* target, bool complete) {
    return M().KillMatching(target, {}, complete);
}
// Selects by id with a null target, the reverse of the Kill overloads, which pass a target and an
// empty id.
int Tweens::KillById(std::string_view id, bool complete) {
    return M().KillMatching(nullptr, id, complete);
}
void Tweens::KillAll(bool complete) {
    M().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return M().IsTweening(Key(target));
}
bool Tweens::IsTweening(const void* target) {
    return M().IsTweening(target);
}
size_t Tweens::ActiveCount() {
    return M().activeCount();
}

void Tweens::SetDefaultUpdateMode(UpdateMode mode) {
    M().setDefaultUpdateMode(mode);
}
UpdateMode Tweens::DefaultUpdateMode() {
    return M().defaultUpdateMode();
}
void Tweens::SetDefaultEase(Ease ease) {
    M().setDefaultEase(ease);
}
Ease Tweens::DefaultEase() {
    return M().defaultEase();
}

}  // namespace engine
