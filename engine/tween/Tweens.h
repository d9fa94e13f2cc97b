#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class Object;
class Transform;

// Factory and control of tweens. Every tween starts playing at once with the process default ease
// (OutQuad unless changed; sequences, shakes and punches use Linear) and the process default update mode
// (Scaled unless changed); both defaults apply to tweens created afterwards.
//
// A tween takes its start value when it starts, after its delay, not when it is created (ScaleFrom is the
// exception: it captures the current scale as its end and applies the from value at creation).
//
// The newest tween on a property wins: when a tween starts it kills every older tween on the same property.
// A transform tween's property is its transform's (SetTarget only changes the key Kill finds it by).
// Properties of transform tweens: position (world and local count as one, per axis, so MoveX and
// MoveY coexist while Move kills both), scale (per axis), rotation (Fast and FastBeyond360; the additive
// modes stack and are exempt), and one per shake channel (position, rotation, scale; punches included).
// Getter/setter tweens take part when given SetTarget(target, property) with a non-empty property.
//
// A tween made during a frame takes its first step in that frame's tween phase (one made from a tween
// callback waits for the next frame). Main thread only.
//
// Transform tweens stop silently when the object is destroyed (OnKill still runs). A setter that throws is
// logged at exception level and its tween is killed; a callback that throws is logged and the tween goes on.
class Tweens {
  public:
    static void Install();

    // Transforms. Move is world position, MoveLocal local position; the axis versions touch one axis.
    static TweenHandle Move(Transform& t, Vector3 to, float duration);
    static TweenHandle MoveLocal(Transform& t, Vector3 to, float duration);
    static TweenHandle MoveX(Transform& t, float to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveZ(Transform& t, float to, float duration);
    static TweenHandle MoveLocalX(Transform& t, float to, float duration);
    static TweenHandle MoveLocalY(Transform& t, float to, float duration);
    static TweenHandle MoveLocalZ(Transform& t, float to, float duration);
    // World rotation. In the additive modes `euler` is an amount to turn by (720 about y spins twice).
    static TweenHandle Rotate(Transform& t, Vector3 euler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateLocal(Transform& t, Vector3 euler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Local scale.
    static TweenHandle Scale(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle ScaleFrom(Transform& t, Vector3 from, float duration);
    static TweenHandle ScaleFrom(Transform& t, float from, float duration);
    static TweenHandle ScaleX(Transform& t, float to, float duration);
    static TweenHandle ScaleY(Transform& t, float to, float duration);
    static TweenHandle ScaleZ(Transform& t, float to, float duration);

    // Shakes of local position, local rotation (degrees) or local scale. Offsets are drawn from
    // Random::Cosmetic() when the shake starts, so a seed gives the same shake; they are added to whatever
    // else moves the transform and removed by the end (or when the shake is killed). vibrato is shakes per
    // second; randomness (0..180 degrees) spreads each direction from the opposite of the previous one; a
    // float strength shakes every axis by that much.
    static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1.0f,
                                     float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& t, float duration, Vector3 strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, float strength = 90.0f,
                                     float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, Vector3 strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, float strength = 1.0f, float vibrato = 10.0f,
                                  float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, Vector3 strength, float vibrato = 10.0f,
                                  float randomness = 90.0f, bool fadeOut = true);
    // Punches: towards `punch` and back, swinging past the start by elasticity (0..1) with fading swings.
    static TweenHandle PunchPosition(Transform& t, Vector3 punch, float duration, float vibrato = 10.0f,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& t, Vector3 punch, float duration, float vibrato = 10.0f,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& t, Vector3 punch, float duration, float vibrato = 10.0f,
                                  float elasticity = 1.0f);

    // Getter/setter tweens. An empty getter or setter logs an error and returns an inactive handle.
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to,
                          float duration);
    static TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                          float duration);
    static TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                          float duration);
    static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color to,
                          float duration);
    // Alpha, kept within [0, 1].
    static TweenHandle Fade(std::function<float()> get, std::function<void(float)> set, float to,
                            float duration);
    static TweenHandle ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
                               float duration);
    static TweenHandle FieldOfView(std::function<float()> get, std::function<void(float)> set, float to,
                                   float duration);
    // Kept within [0, 1].
    static TweenHandle Volume(std::function<float()> get, std::function<void(float)> set, float to,
                              float duration);
    // Time::timeScale. Runs on unscaled time (otherwise slowing to 0 would never finish); newest wins.
    static TweenHandle TimeScale(float to, float duration);

    static TweenSequence Sequence();

    // Kills the tweens made on target (a transform tween also matches its game object). Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Object& target, bool complete = false) { return Kill(&target, complete); }
    static int Kill(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const void* target);
    static size_t ActiveCount();

    // Applies to tweens created from now on.
    static void SetDefaultUpdateMode(UpdateMode mode);
    static UpdateMode DefaultUpdateMode();
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
};

}  // namespace engine
