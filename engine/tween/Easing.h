#pragma once

namespace engine {

// Shapes of a tween's progress. Each maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The closed-form ease curves.
class Easing {
  public:
    // Eased progress for t in [0, 1]; t is clamped first.
    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease);

    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace engine
