/*
 * Checks the scalar maths helpers with tables and single cases, mostly at the edges: ties, NaN,
 * values beyond int, angles across the wrap point and ranges of zero width. SmoothDamp is the
 * exception, as it keeps its velocity in a variable of the caller and has to be run over many
 * frames to be judged.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfRound, RoundsHalfToEvenAndSaturates) {
    struct Case {
        float in;
        int expected;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values beyond int stop at its
    // limits, and NaN gives 0. 8388609 is 2^23 + 1, where a float has no fraction bits left, so it
    // must come back unchanged.
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {2.4999f, 2},
        {2.5001f, 3},
        {-2.5001f, -3},
        {0.0f, 0},
        {7.0f, 7},
        {8388609.0f, 8388609},
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
        // Round returns a float and doesn't stop at the int limits, so the saturated rows don't
        // apply to it. NaN is left out because it never equals anything.
        if (!std::isnan(c.in) && std::fabs(c.in) < 1e9f) {
            EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
        }
    }
    // The largest double below 0.5. Adding 0.5 and taking the floor would give 1, because the sum
    // itself rounds up.
    EXPECT_EQ(Mathf::RoundHalfEven(0.49999999999999994), 0.0);
    // 2^52 + 1, where doubles are whole numbers; adding 0.5 here would round to the next even
    // number, one too high.
    EXPECT_EQ(Mathf::RoundHalfEven(4503599627370497.0), 4503599627370497.0);
    EXPECT_EQ(Mathf::RoundHalfEven(-1234.5), -1234.0);
    EXPECT_EQ(Mathf::RoundHalfEven(1e300), 1e300);
}

TEST(MathfRound, FloorAndCeilGoTowardTheirInfinity) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    EXPECT_EQ(Mathf::CeilToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfAngles, WrapAndShortestTurnTable) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // A half turn is reported as +180 in either direction. LerpAngle and MoveTowardsAngle don't
    // wrap their results: 350 to 10 is +20, so halfway is 360, and 15 degrees on from 350 is 365.
    // When the target is within reach it is returned as given, 20 rather than 380. PingPong(3, 2)
    // is past the turning point by 1, so it gives 2 - 1 = 1.
    const Case cases[] = {
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0, -180), 180},
        {"DeltaAngle(-720, 45)", Mathf::DeltaAngle(-720, 45), 45},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle(0, 270, 0.5)", Mathf::LerpAngle(0, 270, 0.5f), -45},
        {"LerpAngle(0, 90, 2)", Mathf::LerpAngle(0, 90, 2), 90},
        {"MoveTowardsAngle(350, 20, 15)", Mathf::MoveTowardsAngle(350, 20, 15), 365},
        {"MoveTowardsAngle(350, 20, 40)", Mathf::MoveTowardsAngle(350, 20, 40), 20},
        {"Repeat(-10, 360)", Mathf::Repeat(-10, 360), 350},
        {"Repeat(725, 360)", Mathf::Repeat(725, 360), 5},
        {"Repeat(360, 360)", Mathf::Repeat(360, 360), 0},
        {"PingPong(3, 2)", Mathf::PingPong(3, 2), 1},
        {"PingPong(5.5, 2)", Mathf::PingPong(5.5f, 2), 1.5f},
        {"PingPong(-1, 2)", Mathf::PingPong(-1, 2), 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

TEST(MathfScalar, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Mathf::Clamp(15, 0, 10), 10);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 10), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Works for a falling range as well: (3.5 - 4) / (2 - 4) = 0.25. The next case has zero width
    // and gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The true result, 2^31, doesn't fit in an int, so it stops at INT_MAX.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: 0.5 is negligible beside a million, while 1e-7 is not
    // negligible beside zero.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfSmoothDamp, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
    float x = 0, velocity = 0;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) {
        // The velocity is updated through the reference and must be passed back in on each call;
        // it is the only memory between frames.
        float next = Mathf::SmoothDamp(x, 10, velocity, 0.3f, Mathf::Infinity, dt);
        ASSERT_GE(next, x) << "frame " << i;
        ASSERT_LE(next, 10.0f) << "frame " << i;
        x = next;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);

    x = 0;
    // Speed left over from the first run would otherwise carry into this one.
    velocity = 0;
    for (int i = 0; i < 60; ++i)
        x = Mathf::SmoothDamp(x, 100, velocity, 0.1f, 2.0f, dt);
    // Sixty frames make one second, so a speed limit of 2 allows a distance of at most 2, however
    // far away the target is.
    EXPECT_LE(x, 2.0f + 1e-3f);
    EXPECT_GT(x, 1.5f);

    // A paused frame neither moves nor corrupts the velocity.
    velocity = 3;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(velocity, 3.0f);
}

}  // namespace
}  // namespace engine
