/*
 * Checks the vector types' equality, handedness, lengths, angles, movement helpers and checked
 * indexing. EXPECT_EQ on vectors goes through their own ==, which accepts small differences, so
 * the first test fixes how small: the other vector comparisons rest on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "MathExpect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using testing::Near;

TEST(Vector3, EqualityIsWithinOneHundredThousandth) {
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1 + 5e-6f, 2, 3}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1 + 2e-5f, 2, 3}));
    EXPECT_EQ((Vector2{1, 2}), (Vector2{1, 2 + 5e-6f}));
    EXPECT_NE((Vector2{1, 2}), (Vector2{1, 2 + 2e-5f}));
}

TEST(Vector3, CrossIsLeftHandedYUpZForward) {
    // Each product takes two axes in cyclic order and gives the third; swapping the operands would
    // flip its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector3, LengthDirectionAndAngle) {
    Vector3 v{3, 0, 4};
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_EQ(v.normalized(), (Vector3{0.6f, 0, 0.8f}));
    // A vector this short counts as having no direction and gives zero, not a unit x axis.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(v, -v), 180.0f);
    // Rounding can push the cosine of nearly parallel vectors just past 1, where acos returns NaN;
    // the angle must still read 0.
    EXPECT_FLOAT_EQ(Vector3::Angle(v, v * 1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, v), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    // The third argument sets the sign: seen about up, forward to right is positive, so forward to
    // left is negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::down), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector3, MovingAndClamping) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), (Vector3{10, 0, 0}));
    // Start and target coincide, so the distance is zero and must not be divided by.
    EXPECT_EQ(Vector3::MoveTowards({1, 2, 3}, {1, 2, 3}, 3), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, {0, 10}, 4), (Vector2{0, 4}));
    // The length is 10, so clamping to 5 halves each component and keeps the direction.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5), (Vector3{0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5), (Vector3{0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), (Vector3{2, 4, 6}));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), (Vector3{3, 6, 9}));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), (Vector3{2, 6, 12}));
    // The normal has length 2, and the projection must not depend on that.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up * 2.0f), (Vector3{1, 0, 3}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), (Vector3{1, 1, 0}));
}

TEST(Vector3, SmoothDampStopsOnTheTarget) {
    Vector3 p = Vector3::zero, velocity = Vector3::zero;
    const Vector3 target{4, -2, 8};
    float lastDistance = Vector3::Distance(p, target);
    for (int i = 0; i < 300; ++i) {
        // SmoothDamp also updates velocity through its reference, so the same variable has to be
        // passed on each frame. The 300 frames cover 5 seconds, twenty times the smoothing time.
        p = Vector3::SmoothDamp(p, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        float d = Vector3::Distance(p, target);
        // The distance may not grow between frames, which rules out overshooting the target and
        // swinging back.
        ASSERT_LE(d, lastDistance + 1e-6f) << "frame " << i;
        lastDistance = d;
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));
}

TEST(Vector3, IndexIsChecked) {
    Vector3 v{1, 2, 3};
    // Indexing gives a reference, so components can be written through it.
    v[2] = 7;
    EXPECT_FLOAT_EQ(v[2], 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    Vector2 w{1, 2};
    EXPECT_THROW(w[2], std::out_of_range);
    Vector4 h{1, 2, 3, 4};
    EXPECT_FLOAT_EQ(h[3], 4.0f);
    EXPECT_THROW(h[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
