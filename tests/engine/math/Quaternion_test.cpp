/*
 * Checks Quaternion against rotations whose answers are known by hand: Euler angles in both
 * directions, look and from-to construction, blending, angle measurement, stepping and the basic
 * operators. Most tests walk a table or a list of inputs, and SCOPED_TRACE names the failing row
 * where the values alone would not. Results are mostly compared as rotations or by where they send
 * a vector, because q and -q have opposite components yet describe the same rotation. The tests
 * share no state and can run in any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "MathExpect.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameAngle;
using testing::SameRotation;

// One row: Euler angles in degrees, the vector to rotate, and the axis it must land on.
struct BasisCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Pins handedness (positive y turns forward to right, positive x tips it down) and the z, x, y order: the
// mixed rows give a different answer under any other order.
TEST(QuaternionEuler, RotatesBasisVectorsInZThenXThenYOrder) {
    // Take {90, 90, 0} on forward: x comes first and tips forward to down, which the y turn leaves
    // alone. With y first, forward would become right, and the x turn would leave it there.
    const BasisCase cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right}, {{0, 90, 0}, Vector3::right, Vector3::back},
        {{0, -90, 0}, Vector3::forward, Vector3::left}, {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{90, 0, 0}, Vector3::up, Vector3::forward},    {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 0, 90}, Vector3::right, Vector3::up},      {{0, 0, 90}, Vector3::up, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back}, {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{0, 90, 90}, Vector3::right, Vector3::up},     {{90, 0, 90}, Vector3::right, Vector3::forward},
        {{90, 90, 90}, Vector3::up, Vector3::forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, EqualsAxisRotationsComposedYxz) {
    // A product applies its rightmost factor first, so this reads z by 60, then x by 30, then y by
    // 45, the order Euler(30, 45, 60) has to match.
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(60, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 45, 60), composed));
    Vector3 v{0.3f, -1.2f, 2.0f};
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 5, 70);
    // Rotating by a product must equal rotating by b and then by a; code that chains parent and
    // child rotations depends on this.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

// Inputs keep x less than 90 degrees from a whole turn, where the three angles are unique up to
// whole turns. The expected values are therefore just the inputs wrapped into 0 to 360.
struct RoundTripCase {
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionEuler, ReadsBackEachAngleInZeroTo360) {
    // For {45, 370, -400}, 370 loses one turn and gives 10, while -400 gains two and gives 320.
    const RoundTripCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 370, -400}, {45, 10, 320}},
        {{359.5f, 0.5f, 359.9f}, {359.5f, 0.5f, 359.9f}},
        {{0.01f, 359.99f, 0.02f}, {0.01f, 359.99f, 0.02f}},
        {{-0.01f, -0.01f, -0.01f}, {359.99f, 359.99f, 359.99f}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89, 200, 100}, {271, 200, 100}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{720, -720, 1080}, {0, 0, 0}},
        {{30, 150, 250}, {30, 150, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        // The range is asserted apart from the angle because 0 and 360 are the same direction.
        // Adding 360 to a tiny negative float can round to exactly 360, which the strict upper
        // bound rejects.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // The tolerance of 0.002 is well below the 0.01 degree inputs, so reading those back
            // as zero would fail.
            EXPECT_TRUE(SameAngle(e[i], c.expected[i], 2e-3f));
        }
    }
}

// Past 90 degrees of pitch, or exactly at it, the angles read back differ but must describe the same
// rotation.
TEST(QuaternionEuler, ReadsBackAnEquivalentRotationPastAndAtTheGimbalPoles) {
    const Vector3 inputs[] = {{120, 0, 0},  {180, 0, 0},   {200, 30, 60}, {90, 30, 0},
                              {90, 30, 40}, {-90, 10, 70}, {270, 45, 45}, {89.9999f, 15, 25}};
    for (Vector3 in : inputs) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << in.x << ", " << in.y << ", " << in.z << ")");
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        // Pitch spans just 270 to 360 and 0 to 90, since y and z cover the remaining orientations.
        // The slack allows for rounding at the poles.
        EXPECT_TRUE(e.x <= 90.0f + 1e-3f || e.x >= 270.0f - 1e-3f) << e.x;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The sine of the pitch is almost flat near 90 degrees, so small float errors grow into
        // larger angle errors there; the wider tolerance leaves room for them.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 5e-3f));
    }
    // A pitch of 120 folds back to 180 - 120 = 60, with y and z each turned by 180 to make up for
    // it.
    EXPECT_NEAR(Quaternion::Euler(120, 0, 0).eulerAngles().x, 60.0f, 1e-3f);
    // At 90 degrees of pitch, y and z turn about the same line, so just their combination is
    // defined. With z read as 0, y has to carry 30 - 40 = -10, which reads as 350.
    EXPECT_FLOAT_EQ(Quaternion::Euler(90, 30, 40).eulerAngles().z, 0.0f);
}

TEST(QuaternionLookRotation, AlignsForwardAndKeepsUpOnTheUpSide) {
    struct Case {
        Vector3 forward, up;
    };
    // The forwards are mostly not unit length, and in several rows up is not at right angles to
    // forward, so both have to be straightened out.
    const Case cases[] = {
        {{1, 0, 0}, Vector3::up},  {{0, 0, -1}, Vector3::up}, {{1, 1, 1}, Vector3::up},
        {{0, -2, 5}, Vector3::up}, {{0, 0, 1}, {1, 1, 0}},    {{3, 0, 4}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        EXPECT_TRUE(Near(q * Vector3::forward, f));
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, f), 0.0f, 1e-5f);
        // Being at right angles to f and to Cross(c.up, f) leaves two opposite directions for up;
        // the next check picks the one on the side of c.up.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.up, f)), 0.0f, 1e-5f)
            << "up leaves the plane of up and forward";
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        EXPECT_TRUE(Near(q * Vector3::right, Vector3::Cross(up, f)));
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    // A zero vector gives no direction to look in, so the answer is identity instead of NaN
    // components.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Up parallel to forward: still looks where asked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down));
    // Just the looking direction is checked, since an up parallel to it says nothing about the
    // roll.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up * 3.0f) * Vector3::forward, Vector3::up));
}

TEST(QuaternionFromToRotation, TurnsFromOntoToIncludingOppositeAndZero) {
    // Opposite vectors have a zero cross product and endless valid half-turn axes, so the test
    // accepts whichever axis is picked.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0.5f, 2}},   {Vector3::up, Vector3::up * 4.0f},
        {Vector3::right, Vector3::left},    {Vector3::up, Vector3::down}, {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& [from, to] : cases) {
        Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized(), 1e-5f));
        // Landing on the target is not enough, as an extra spin about it would pass too. Matching
        // the angle between the vectors proves the turn is the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(QuaternionSlerp, MidpointAndShortestPath) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // The same target written with the opposite sign must not send the blend the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // At t = 0.5 a normalized component blend meets Slerp by symmetry, so the same expected value
    // serves both.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // 10 to 350 degrees passes through 0, not 180.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                     Quaternion::identity));
    // Constant angular speed, clamped t, exact ends.
    Quaternion c = Quaternion::Euler(20, 160, -30);
    float total = Quaternion::Angle(a, c);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, c, 0.25f)), total * 0.25f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 2.0f), c));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, -1.0f), a));
    // Unclamped t carries on past b at the same speed: twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
}

TEST(QuaternionAngle, PreciseForSmallAnglesAndSignBlind) {
    // The cosine of half of 0.01 degrees rounds to 1 in float, so an angle taken from the dot
    // product alone would read 0 and fail.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f,
                1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 100, 0)), 70.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 180, 0)), 180.0f, 1e-3f);
}

TEST(QuaternionRotateTowards, StepsByAtMostTheDeltaAndLandsOnTarget) {
    Quaternion from = Quaternion::identity;
    Quaternion to = Quaternion::Euler(0, 95, 0);
    Quaternion q = from;
    int steps = 0;
    // The loop ends when q equals the target, so the last step has to land on it; the cap stops a
    // run that does not arrive.
    while (q != to && steps < 100) {
        Quaternion next = Quaternion::RotateTowards(q, to, 10.0f);
        EXPECT_LE(Quaternion::Angle(q, next), 10.0f + 1e-3f);
        q = next;
        ++steps;
    }
    // Nine steps of 10 reach 90 degrees, and the tenth covers the remaining 5.
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(SameRotation(q, to));
}

TEST(QuaternionBasics, InverseAxisAngleNormalizeAndIndex) {
    Quaternion q = Quaternion::Euler(33, -71, 12);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));

    float angle = 0;
    Vector3 axis;
    // The axis has length 2 and must come back as unit length with the angle unchanged.
    Quaternion::AngleAxis(70, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::up));
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);

    // Dividing by a zero length would give NaN, so identity stands in for it.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
    Quaternion n = Quaternion::Normalize({0, 2, 0, 2});
    EXPECT_FLOAT_EQ(Quaternion::Dot(n, n), 1.0f);
    // A default quaternion must be the identity, not four zeros, which describe no rotation.
    EXPECT_EQ(Quaternion(), Quaternion::identity);

    EXPECT_FLOAT_EQ(q[3], q.w);
    EXPECT_THROW(q[4], std::out_of_range);
    EXPECT_THROW(q[-1], std::out_of_range);
}

}  // namespace
}  // namespace engine
