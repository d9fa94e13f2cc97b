/*
 * Turns a tween's linear progress into eased progress with closed-form curves, and gives the
 * curves printable names. Evaluate settles the two ends first, then picks a formula by enum value;
 * the power and bounce shapes share small helpers in the unnamed namespace. Nothing is stored
 * between calls, so equal arguments give equal results. A new curve needs an enum entry, a case in
 * Evaluate and a name at the same position in the table.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at 1, with shallower and shallower dips between them. n is d squared,
// so the first arc reaches 1 at t = 1 / d; the later arcs bottom out at 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, which gives about 0.0156 + 0.75 =
// 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float PowOut(float t, int power) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(power));
}

// In/out of a power curve: the first half is the in curve squeezed, the second the out curve.
float PowInOut(float t, int power) {
    const float p = static_cast<float>(power);
    // The halves meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1
    // - 0.25 / 2 = 0.875.
    if (t < 0.5f) return std::pow(2.0f, p - 1.0f) * std::pow(t, p);
    return 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // NaN and out-of-range progress read as the nearest end.
    if (!(t > 0.0f)) return 0.0f;
    // The ends are returned outright because some formulas miss them: InExpo at 0 would give
    // 2^-10, about 0.001, and OutExpo at 1 would fall short of 1 by the same amount.
    if (t >= 1.0f) return 1.0f;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    // c3 - c1 is 1, which makes InBack end at 1 and OutBack start at 0.
    constexpr float c3 = c1 + 1.0f;
    // As a factor on 10 * t this gives the elastic sine a period of 0.3 in t; c5 on 20 * t gives
    // 0.225.
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Goes below 0 before it rises: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((c2 + 1.0f) * v + c2) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                       : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) / 2.0f +
                             1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is not an enumerator, which then eases as Linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum's value, so the order must match the declaration of Ease.
    static constexpr const char* kNames[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    const int i = static_cast<int>(ease);
    return (i >= 0 && i < kCount) ? kNames[i] : "Unknown";
}

}  // namespace engine
