/*
 * Supplies tolerant comparisons for vectors, rotations and angles, for use inside EXPECT_TRUE or
 * ASSERT_TRUE. Each computes a single distance, compares it with a tolerance and, on failure,
 * returns a message with that distance and both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

// Uses the straight-line distance, not a limit for each component. A NaN makes the comparison
// false and so counts as a failure.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    float d = Vector3::Distance(actual, expected);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d << " from ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, whatever the sign of the quaternion.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees = 1e-3f) {
    float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: (" << actual.x << ", " << actual.y << ", "
           << actual.z << ", " << actual.w << ") vs (" << expected.x << ", " << expected.y << ", "
           << expected.z << ", " << expected.w << ")";
}

inline ::testing::AssertionResult SameAngle(float actual, float expected, float toleranceDegrees = 1e-3f) {
    // DeltaAngle is signed and takes the short way round, hence fabs; 359 and 1 are 2 degrees
    // apart, not 358.
    float d = std::fabs(Mathf::DeltaAngle(actual, expected));
    if (d <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << d << " degrees from " << expected;
}

}  // namespace engine::testing
