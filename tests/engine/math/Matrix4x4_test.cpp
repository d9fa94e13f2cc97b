/*
 * Checks building, inverting, taking apart and projecting with 4x4 matrices. Expected values come
 * from a second route where possible: quaternion and vector arithmetic for TRS, multiplying back
 * to identity for inverses, and known frustum points for projections. Elements are addressed by
 * row and column or by a flat index that runs down the columns, and vectors are multiplied on the
 * right, so in a product the rightmost matrix acts first.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "MathExpect.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // Stops at the first element that is off and names its flat index; index / 4 is the column and
    // index % 4 the row.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
        }
    }
    return ::testing::AssertionSuccess();
}

struct TrsCase {
    Vector3 position, euler, scale;
};

// Covers identity, rotation without scaling, uneven scale, a mirrored axis and a very small scale.
// The last has a determinant of 0.01^3 = 1e-6 and must still count as invertible.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{10, -5, 3}, {30, 45, 60}, {1, 1, 1}},
    {{-100, 20, 700}, {-80, 190, 5}, {2, 0.5f, 3}},
    {{1, 2, 3}, {0, 90, 0}, {-1, 1, 1}},
    {{0.25f, 0, -9}, {359, 1, 180}, {0.01f, 0.01f, 0.01f}},
};

TEST(Matrix4x4Trs, AppliesScaleThenRotationThenTranslation) {
    for (const auto& c : kTrsCases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        Vector3 p{0.7f, -1.3f, 2.2f};
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), q * Vector3::Scale(p, c.scale) + c.position, 1e-3f));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-3f));
        // Directions are scaled and rotated but not moved, so the position is missing from the
        // expected value.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(p, c.scale), 1e-4f));
        Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        EXPECT_TRUE(NearMatrix(m, composed, 1e-4f));
    }
}

TEST(Matrix4x4Inverse, GeneralAndAffineInverseRoundTripEveryTrs) {
    for (const auto& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity, 1e-4f));
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity, 1e-3f));
        EXPECT_TRUE(NearMatrix(m.InverseAffine(), inv, 1e-3f));
        Vector3 p{3, -4, 5};
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
        // A rotation has determinant 1, which leaves the product of the scales: 2 * 0.5 * 3 = 3
        // for the third case, and -1 for the mirrored one.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
    // A projective matrix has no affine inverse but does have a general one.
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(proj.inverse() * proj, Matrix4x4::identity, 1e-4f));
}

TEST(Matrix4x4Inverse, SingularGivesZeroAndReportsFailure) {
    // Zero scale in y flattens space onto a plane, so the determinant is 0 and nothing can undo
    // it. TryInverse reports this by returning false; the other two return the zero matrix, which
    // a caller has to check for.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    Matrix4x4 out = Matrix4x4::identity;
    EXPECT_FALSE(flat.TryInverse(out));
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
    EXPECT_EQ(flat.InverseAffine(), Matrix4x4::zero);
}

TEST(Matrix4x4Decompose, PositionRotationAndScaleReadBack) {
    Quaternion q = Quaternion::Euler(20, 200, -35);
    Matrix4x4 m = Matrix4x4::TRS({4, 5, 6}, q, {2, 3, 0.5f});
    EXPECT_TRUE(Near(m.GetPosition(), {4, 5, 6}));
    EXPECT_TRUE(Near(m.lossyScale(), {2, 3, 0.5f}, 1e-5f));
    EXPECT_TRUE(SameRotation(m.rotation(), q, 1e-2f));
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    // A tolerance of zero is fine because transposing only moves elements and does no arithmetic.
    EXPECT_TRUE(NearMatrix(m.transpose().transpose(), m, 0.0f));
    EXPECT_FLOAT_EQ(m.transpose()(0, 3), m(3, 0));
}

// What the camera relies on: view then perspective puts the near plane at z = -1, the far plane at +1, the
// field of view edges at +-1, and points behind the camera at negative w.
TEST(Matrix4x4Projection, PerspectiveAfterViewMapsTheFrustumToTheUnitCube) {
    const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.5f, zFar = 200;
    Vector3 eye{10, 2, -3};
    Quaternion look = Quaternion::Euler(0, -90, 0);  // looking along -x
    Matrix4x4 clip = Matrix4x4::Perspective(fov, aspect, zNear, zFar) * Matrix4x4::ViewMatrix(eye, look);
    // Divides by w as the graphics pipeline does, but keeps the original w, because its sign tells
    // whether a point is in front of the camera.
    auto ndc = [&](Vector3 world) {
        Vector4 c = clip * Vector4(world, 1.0f);
        return Vector4{c.x / c.w, c.y / c.w, c.z / c.w, c.w};
    };
    Vector3 forward = look * Vector3::forward, up = look * Vector3::up, right = look * Vector3::right;
    // Half the visible height at distance 1, tan 30 = 0.577. It grows with distance, so at 20 the
    // upper edge is about 11.5 above the centre, and the side edge is farther out by the aspect
    // ratio.
    float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);

    EXPECT_NEAR(ndc(eye + forward * zNear).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc(eye + forward * zFar).z, 1.0f, 1e-3f);
    Vector4 centre = ndc(eye + forward * 20.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    // After projection w is the distance along the viewing direction, 20 here; the point 5 behind
    // the camera further down therefore has a negative w.
    EXPECT_NEAR(centre.w, 20.0f, 1e-4f);
    EXPECT_NEAR(ndc(eye + forward * 20.0f + up * (20.0f * halfHeight)).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ndc(eye + forward * 20.0f + right * (20.0f * halfHeight * aspect)).x, 1.0f, 1e-5f);
    EXPECT_LT(ndc(eye - forward * 5.0f).w, 0.0f);
    // And back: the inverse takes an NDC point to the world point it came from.
    Vector3 world = eye + forward * 37.0f + up * 4.0f - right * 6.0f;
    Vector4 n = ndc(world);
    // The inverse of a projection yields a w other than 1, so this needs MultiplyPoint, which
    // divides by it.
    EXPECT_TRUE(Near(clip.inverse().MultiplyPoint({n.x, n.y, n.z}), world, 2e-3f));
}

TEST(Matrix4x4Projection, ViewMatrixPutsForwardOnNegativeZ) {
    Matrix4x4 view = Matrix4x4::ViewMatrix({10, 0, 0}, Quaternion::Euler(0, -90, 0));
    // The camera at x = 10 looks along -x, so x = 5 is 5 units ahead, and ahead is negative z in
    // view space.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4({5, 0, 0}), {0, 0, -5}, 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4({10, 3, 0}), {0, 3, 0}, 1e-5f));
    // Even a camera with no offset or rotation flips z, because world forward is +z and view
    // forward is -z.
    EXPECT_TRUE(Near(Matrix4x4::ViewMatrix(Vector3::zero, Quaternion::identity).MultiplyPoint3x4({1, 2, 3}),
                     {1, 2, -3}));
}

TEST(Matrix4x4Projection, OrthoMapsTheBoxToTheUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
    // The near and far distances are positive, but the points lie at negative z, in line with the
    // view matrix.
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -0.1f}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -100}), {1, 1, 1}, 1e-5f));
}

TEST(Matrix4x4Access, ChecksEveryIndex) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, Vector3::one);
    EXPECT_FLOAT_EQ(m(1, 3), 2.0f);
    // Same element as the line above: column 3, row 1 is 3 * 4 + 1 = 13. The translation therefore
    // fills column 3.
    EXPECT_FLOAT_EQ(m[13], 2.0f);
    EXPECT_EQ(m.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 1}));
    m.SetRow(3, {0, 0, 0, 2});
    EXPECT_FLOAT_EQ(m(3, 3), 2.0f);
    // Row and column are each checked, and negative values are refused as well as those past the
    // end.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, Vector4::zero), std::out_of_range);
}

}  // namespace
}  // namespace engine
