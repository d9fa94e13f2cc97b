/*
 * Builds, combines, inverts and takes apart 4x4 transforms held in sixteen floats, column after
 * column. The public accessors check their indices and throw, while the rest of the code goes
 * through the unchecked At. TRS is the core builder, and Rotate, and through it ViewMatrix, derive
 * their rotation part from it. Both determinant and TryInverse rest on one cofactor routine in
 * double, whereas InverseAffine does its own smaller calculation and ignores the bottom row. The
 * failure signal for a matrix without an inverse is false from TryInverse and the zero matrix from
 * inverse and InverseAffine.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Throws before the caller touches m_, so a rejected write leaves the matrix unchanged. The upper
// bound is exclusive: a count of 4 accepts 0 to 3.
void CheckIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count) throw std::out_of_range(what);
}

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
    CheckIndex(row, 4, "Invalid Matrix4x4 row");
    CheckIndex(column, 4, "Invalid Matrix4x4 column");
    return At(row, column);
}

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, 4, "Invalid Matrix4x4 row");
    CheckIndex(column, 4, "Invalid Matrix4x4 column");
    return At(row, column);
}

float Matrix4x4::operator[](int index) const {
    // The flat index runs down the columns: 13 is row 1 of column 3, the y of the translation.
    CheckIndex(index, 16, "Invalid Matrix4x4 index");
    return m_[index];
}

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "Invalid Matrix4x4 index");
    return m_[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "Invalid Matrix4x4 column");
    return {At(0, index), At(1, index), At(2, index), At(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "Invalid Matrix4x4 row");
    return {At(index, 0), At(index, 1), At(index, 2), At(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index, 4, "Invalid Matrix4x4 column");
    for (int r = 0; r < 4; ++r)
        At(r, index) = column[r];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index, 4, "Invalid Matrix4x4 row");
    for (int c = 0; c < 4; ++c)
        At(index, c) = row[c];
}

// The offset sits in the fourth column, so it is multiplied by a vector's w: points with w = 1
// move, directions with w = 0 do not.
Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 m = identity;
    m.At(0, 3) = offset.x;
    m.At(1, 3) = offset.y;
    m.At(2, 3) = offset.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero, q, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 m = identity;
    m.At(0, 0) = scale.x;
    m.At(1, 1) = scale.y;
    m.At(2, 2) = scale.z;
    return m;
}

// Writes out translation * rotation * scale directly instead of multiplying three matrices, so
// each rotation column is multiplied by one scale component. q must have unit length, because
// nothing here normalises it. For a quarter turn about y, q = (0, 0.7071, 0, 0.7071), yy and wy
// are both 1, so the third column is (1, 0, 0) * scale.z: forward turns to right.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.At(0, 0) = (1.0f - (yy + zz)) * scale.x;
    m.At(1, 0) = (xy + wz) * scale.x;
    m.At(2, 0) = (xz - wy) * scale.x;
    m.At(0, 1) = (xy - wz) * scale.y;
    m.At(1, 1) = (1.0f - (xx + zz)) * scale.y;
    m.At(2, 1) = (yz + wx) * scale.y;
    m.At(0, 2) = (xz + wy) * scale.z;
    m.At(1, 2) = (yz - wx) * scale.z;
    m.At(2, 2) = (1.0f - (xx + yy)) * scale.z;
    m.At(0, 3) = position.x;
    m.At(1, 3) = position.y;
    m.At(2, 3) = position.z;
    // The matrix starts out all zero, so this one element completes the bottom row (0, 0, 0, 1)
    // that InverseAffine relies on.
    m.At(3, 3) = 1.0f;
    return m;
}

// Needs a non-zero aspect and different zNear and zFar, since it divides by aspect and by their
// difference. With zNear 1 and zFar 3, depth is -2 and the z row becomes (0, 0, -2, -3). A point
// at z = -1 gets z = -1 and w = 1, hence -1 after the division; one at z = -3 gets z = 3 and w =
// 3, hence 1.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    double cotangent = 1.0 / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5);
    double depth = static_cast<double>(zNear) - zFar;
    Matrix4x4 m;
    m.At(0, 0) = static_cast<float>(cotangent / aspect);
    m.At(1, 1) = static_cast<float>(cotangent);
    m.At(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    m.At(2, 3) = static_cast<float>(2.0 * zFar * zNear / depth);
    // Copies -z into w, so the later division by w shrinks things with distance.
    m.At(3, 2) = -1.0f;
    return m;
}

// Maps each range linearly onto [-1, 1] and leaves w alone, so distance does not change size. With
// left 0 and right 10, x is scaled by 0.2 and shifted by -1: 0 goes to -1 and 10 to 1. Opposite
// bounds must differ, or the divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    m.At(0, 0) = 2.0f / (right - left);
    m.At(1, 1) = 2.0f / (top - bottom);
    // Negative because visible points have negative z in camera space: z = -zNear comes out as -1
    // and z = -zFar as 1.
    m.At(2, 2) = -2.0f / (zFar - zNear);
    m.At(0, 3) = -(right + left) / (right - left);
    m.At(1, 3) = -(top + bottom) / (top - bottom);
    m.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::ViewMatrix(Vector3 position, Quaternion rotation) {
    // Inverse of a rigid transform is the transposed rotation and the rotated-back position; then z flips.
    Matrix4x4 r = Rotate(rotation);
    Matrix4x4 m = identity;
    for (int row = 0; row < 3; ++row) {
        float flip = row == 2 ? -1.0f : 1.0f;
        for (int c = 0; c < 3; ++c)
            m.At(row, c) = r.At(c, row) * flip;
        // Uses the row just written, flip included, so the translation is flipped along with the
        // rotation. For an unrotated camera at (0, 0, 5), row 2 is (0, 0, -1) with translation 5,
        // and a world point at z = 7 lands at -2, two units in front.
        m.At(row, 3) = -(m.At(row, 0) * position.x + m.At(row, 1) * position.y + m.At(row, 2) * position.z);
    }
    return m;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            t.At(r, c) = At(c, r);
    }
    return t;
}

namespace {

// Cofactor inverse in double. Returns the determinant; inv is filled only when it is non-zero.
double Invert(const float* m, double* inv) {
    double a[16];
    for (int i = 0; i < 16; ++i)
        a[i] = m[i];
    // These are the adjugate's entries, not yet divided by the determinant; that is left to
    // TryInverse. Input and output share one layout, and because the inverse of a transpose is the
    // transpose of the inverse, the formulas hold for column-major storage as they stand.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing cofactors already computed. For a diagonal of 2, 3,
    // 4, 1, inv[0] is 12 and the determinant 24, so the inverse's first entry becomes 12 / 24 =
    // 0.5.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
    double inv[16];
    // Narrowing to float can turn a tiny determinant into 0 although TryInverse, which tests the
    // double, still succeeds.
    return static_cast<float>(Invert(m_, inv));
}

// On failure result is left untouched. Passing the matrix itself as result works, because all
// cofactors are computed before the first write.
bool Matrix4x4::TryInverse(Matrix4x4& result) const {
    double inv[16];
    double det = Invert(m_, inv);
    // Only an exact zero counts as singular, so a nearly singular matrix still succeeds, with very
    // large entries. The finite check turns away NaN and infinite input.
    if (det == 0.0 || !std::isfinite(det)) return false;
    for (int i = 0; i < 16; ++i)
        result.m_[i] = static_cast<float>(inv[i] / det);
    return true;
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 result;
    if (!TryInverse(result)) return zero;
    return result;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Invert the 3x3 part by its adjugate, then carry the translation back through it.
    double a = At(0, 0), b = At(0, 1), c = At(0, 2);
    double d = At(1, 0), e = At(1, 1), f = At(1, 2);
    double g = At(2, 0), h = At(2, 1), i = At(2, 2);
    // The cofactors are named by their place in the inverse, so they are already transposed: c01
    // is row 0, column 1 of the adjugate.
    double c00 = e * i - f * h, c01 = c * h - b * i, c02 = b * f - c * e;
    double c10 = f * g - d * i, c11 = a * i - c * g, c12 = c * d - a * f;
    double c20 = d * h - e * g, c21 = b * g - a * h, c22 = a * e - b * d;
    double det = a * c00 + b * c10 + c * c20;
    if (det == 0.0 || !std::isfinite(det)) return zero;
    double inv[3][3] = {{c00 / det, c01 / det, c02 / det},
                        {c10 / det, c11 / det, c12 / det},
                        {c20 / det, c21 / det, c22 / det}};
    double t[3] = {At(0, 3), At(1, 3), At(2, 3)};
    Matrix4x4 result = identity;
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col)
            result.At(r, col) = static_cast<float>(inv[r][col]);
        // The inverse of p -> A * p + t is p -> inv * p - inv * t. With scale 2 and translation
        // (4, 0, 0), the new x translation is -(0.5 * 4) = -2, which takes 6 back to 1.
        result.At(r, 3) = static_cast<float>(-(inv[r][0] * t[0] + inv[r][1] * t[1] + inv[r][2] * t[2]));
    }
    return result;
}

// Exact comparison, so a matrix with rounding noise fails here even where the approximate
// operator== accepts it.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        if (m_[i] != identity.m_[i]) return false;
    }
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r{At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
              At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
              At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // With a bottom row of (0, 0, 0, 1) w is 1 and the division changes nothing. Under
    // Perspective, a point behind the camera has negative w, so its x and y change sign.
    return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Lengths carry no sign, so a scale of -2 given to TRS is read back as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(), GetColumn(2).xyz().magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 right = GetColumn(0).xyz().normalized();
    Vector3 up = GetColumn(1).xyz().normalized();
    Vector3 forward = GetColumn(2).xyz().normalized();
    // FromBasis needs three usable axes; a matrix flattened along one of them has lost its
    // direction, so the identity stands in.
    if (right == Vector3::zero || up == Vector3::zero || forward == Vector3::zero)
        return Quaternion::identity;
    return Quaternion::FromBasis(right, up, forward);
}

// Order matters: Translate by 1 times Scale by 2 takes x = 3 to 7, while the reverse product takes
// it to 8.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            r.At(row, c) = a.At(row, 0) * b.At(0, c) + a.At(row, 1) * b.At(1, c) + a.At(row, 2) * b.At(2, c) +
                           a.At(row, 3) * b.At(3, c);
        }
    }
    return r;
}

// No division by w takes place, so a clip-space result keeps the w that the frustum test compares
// against.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.At(0, 0) * v.x + m.At(0, 1) * v.y + m.At(0, 2) * v.z + m.At(0, 3) * v.w,
            m.At(1, 0) * v.x + m.At(1, 1) * v.y + m.At(1, 2) * v.z + m.At(1, 3) * v.w,
            m.At(2, 0) * v.x + m.At(2, 1) * v.y + m.At(2, 2) * v.z + m.At(2, 3) * v.w,
            m.At(3, 0) * v.x + m.At(3, 1) * v.y + m.At(3, 2) * v.z + m.At(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    }
    return true;
}

}  // namespace engine
