/*
 * Every easing curve is evaluated at fixed progress values and compared with a table, one row per
 * curve. Two tests walk the same table: one checks the ends and two inner points, the other checks
 * input outside the unit range. The quarter point tells curves apart that share 0.5 at the middle,
 * as the in/out curves do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Easing;

// For instance, InOutQuad doubles the square of the progress in its first half, so a quarter gives
// 2 * 0.0625 = 0.125.
struct EaseCase {
    Ease ease;
    float quarter;
    float half;
};

// Closed-form values at 0.25 (the first half of the in/out curves) and 0.5; every curve is 0 at 0 and 1 at 1.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.07612047f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.6835938f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.005524272f, 0.03125f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.03175416f, 0.1339746f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InBack, -0.06413656f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.09968184f, 0.5f},
    {Ease::InElastic, -0.005524272f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.01196944f, 0.5f},
    {Ease::InBounce, 0.02734375f, 0.234375f},
    {Ease::OutBounce, 0.4726562f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

// Both tests loop over the table, so a curve without a row would go untested. Comparing the counts
// turns that into a compile error when an ease is added.
static_assert(std::size(kCases) == Easing::kCount, "every ease has a row");

TEST(Easing, EveryCurveMatchesItsClosedForm) {
    for (const auto& c : kCases) {
        // Names the curve in a failure message, which would otherwise show only numbers from the
        // shared loop.
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Easing, ProgressOutsideZeroToOneReadsAsTheNearestEnd) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        // Exact comparison is right here, unlike the tolerance used above: progress beyond an end
        // must return the end value itself, with no rounding from the curve's formula.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
        // NaN compares false with every number, so range checks written as two plain comparisons
        // would let it through to the curve.
        EXPECT_EQ(Easing::Evaluate(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

}  // namespace
