#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major 4x4 matrix acting on column vectors: M * v, so A * B applies B first.
//
// Camera conventions: ViewMatrix maps world space into a right-handed camera space that looks down -z (the
// camera's forward becomes -z), and Perspective/Ortho map that into clip space with x, y and z in [-w, w].
// Clip = Perspective(...) * ViewMatrix(...) * Vector4(point, 1); a point is in the frustum when -w <= x, y, z
// <= w, and its viewport position is ((x / w + 1) / 2, (y / w + 1) / 2).
class Matrix4x4 {
  public:
    constexpr Matrix4x4() : m_{} {}
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m_{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
             column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    // Checked access: row and column in 0..3, index in 0..15 (column-major); else std::out_of_range.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    float operator[](int index) const;
    float& operator[](int index);
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);

    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // fovDegrees is the vertical field of view; aspect is width / height.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World to camera space for a camera at position with rotation (no scale), z flipped as described above.
    static Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);

    Matrix4x4 transpose() const;
    float determinant() const;
    // General inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    bool TryInverse(Matrix4x4& result) const;
    // Cheaper inverse for matrices whose bottom row is (0, 0, 0, 1), such as any TRS; the zero matrix when
    // the 3x3 part is singular.
    Matrix4x4 InverseAffine() const;
    bool isIdentity() const;

    // Full projective transform, divided by w (left undivided when w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform, ignoring the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    // Direction transform: the 3x3 part only.
    Vector3 MultiplyVector(Vector3 vector) const;

    Vector3 GetPosition() const { return {m_[12], m_[13], m_[14]}; }
    // Length of each of the first three columns.
    Vector3 lossyScale() const;
    // Rotation of the 3x3 part with its scale divided out; assumes no shear or mirroring.
    Quaternion rotation() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    // Approximate, column by column.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

  private:
    constexpr float At(int row, int column) const { return m_[column * 4 + row]; }
    constexpr float& At(int row, int column) { return m_[column * 4 + row]; }

    float m_[16];
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{
    {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

}  // namespace engine
