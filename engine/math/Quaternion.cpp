/*
 * Builds rotations from angles, axes, directions and bases, reads them back, and blends between
 * them. Trigonometry is done in double and narrowed to float at the end. LookRotation ends in
 * FromBasis or, for a degenerate up, in FromToRotation, which uses AngleAxis for opposite
 * directions. Normalize closes the basis conversion and the blends, and degenerate input generally
 * falls back to the identity. Since q and -q describe one rotation, Angle and the blends allow for
 * the sign, but operator== does not.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Angle in [0, 360) as a float; a value that rounds up to 360 reads as 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -400 becomes -40, and adding 360 gives 320.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float Quaternion::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Quaternion index");
    }
}

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Quaternion index");
    }
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // qy * qx * qz expanded, in double so that round trips through eulerAngles stay tight.
    double hx = xDegrees * kDegToRad * 0.5, hy = yDegrees * kDegToRad * 0.5, hz = zDegrees * kDegToRad * 0.5;
    // A quaternion holds half angles: 90 degrees about y alone gives sy = cy = 0.7071 and the
    // result (0, 0.7071, 0, 0.7071).
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n <= 0.0) return Vector3::zero;
    // Dividing by the squared length makes the matrix entries right for a quaternion that is not
    // of unit length.
    double s = 2.0 / n;
    // The rotation matrix entries the z, x, y order exposes: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    // m10 and m11 are cos(x) * sin(z) and cos(x) * cos(z), so this is cos(x) without its sign.
    // That confines ax to [-90, 90] before wrapping, and atan2 stays accurate near 90, where asin
    // would not.
    double cosX = std::hypot(m10, m11);
    double ax = std::atan2(-m12, cosX);
    double ay, az;
    // Below this, the arguments for y and z are all close to zero and their angles would be mere
    // noise.
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so all of it goes to y.
        ay = std::atan2(-m20, m00);
        // With z fixed at 0, the matrix's first column is (cos y, 0, -sin y), from which y was
        // just read.
        az = 0.0;
    }
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    double length = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                              static_cast<double>(axis.z) * axis.z);
    if (length < 1e-12) return identity;
    double half = angleDegrees * kDegToRad * 0.5;
    // Dividing by the length lets the axis have any length: for 90 degrees about (0, 2, 0), s is
    // 0.7071 / 2 and y comes out as 0.7071.
    double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    double sinHalf = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                               static_cast<double>(q.z) * q.z);
    angleDegrees = static_cast<float>(2.0 * std::atan2(sinHalf, static_cast<double>(q.w)) * kRadToDeg);
    // There is no axis to recover, so a fixed unit one is given. The angle is reset as well,
    // because w = -1 would otherwise read as 360.
    if (sinHalf < 1e-9) {
        axis = Vector3::right;
        angleDegrees = 0.0f;
        return;
    }
    axis = Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
                   static_cast<float>(q.z / sinHalf));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    float d = Vector3::Dot(a, b);
    // The general formula below fails here: the cross product and 1 + d both approach zero,
    // leaving no axis.
    if (d < -0.999999f) {
        // Opposite directions: any axis at right angles will do.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // The first cross product vanishes when a lies along right, so up takes over.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // For an angle t between the directions, this is the wanted quaternion times 2 * cos(t / 2),
    // and normalising removes the factor. At right angles d is 0, so c has length 1 and w is 1;
    // both scale to 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // upwards is not normalised, so a zero or very short one also ends up here, not only a
    // parallel one.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    // f and r are perpendicular unit vectors, so u is already of unit length and corrects an
    // upwards that was tilted towards forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Columns of the rotation matrix are right, up, forward.
    double m00 = right.x, m10 = right.y, m20 = right.z;
    double m01 = up.x, m11 = up.y, m21 = up.z;
    double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Divide by the largest of the four candidates to stay well conditioned.
    if (trace > 0.0) {
        // For a rotation matrix the trace is 4 * w * w - 1, so s is four times w. The identity has
        // trace 3, giving s = 4 and w = 1.
        double s = 2.0 * std::sqrt(trace + 1.0);
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        // A half turn about y has diagonal (-1, 1, -1) and trace -1, so it arrives here: s is 4,
        // qy is 1 and the rest are 0.
        double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Normalize(
        {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

// Conjugate divided by the squared length, so it also inverts quaternions that are not of unit
// length. The negated test catches NaN as well as zero.
Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (!(n > 0.0f)) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // From the relative rotation's vector and scalar parts: accurate for tiny angles, unlike acos of the dot.
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double rw = aw * bw + ax * bx + ay * by + az * bz;
    double rx = aw * bx - ax * bw - ay * bz + az * by;
    double ry = aw * by + ax * bz - ay * bw - az * bx;
    double rz = aw * bz - ax * by + ay * bx - az * bw;
    double v = std::sqrt(rx * rx + ry * ry + rz * rz);
    // fabs treats q and -q alike and keeps the result within 180. Only the ratio of v to rw
    // counts, so the lengths of a and b do not matter.
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(rw)) * kRadToDeg);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Negating b's weight when the dot product is negative takes the shorter arc.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s = 1.0f - t;
    float u = t * sign;
    return Normalize({a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double cosine = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                    static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w;
    double sign = 1.0;
    if (cosine < 0.0) {
        // q and -q are the same rotation; going through the nearer one is the short way round.
        cosine = -cosine;
        sign = -1.0;
    }
    double s0, s1;
    // Nearly equal inputs would divide by a sine close to zero, and rounding could push the cosine
    // above 1, where acos gives NaN. Over so small an arc linear weights are close enough.
    if (cosine > 0.9999) {
        s0 = 1.0 - t;
        s1 = t;
    } else {
        double omega = std::acos(cosine);
        double sinOmega = std::sin(omega);
        s0 = std::sin((1.0 - t) * omega) / sinOmega;
        s1 = std::sin(t * omega) / sinOmega;
    }
    s1 *= sign;
    return Normalize({static_cast<float>(a.x * s0 + b.x * s1), static_cast<float>(a.y * s0 + b.y * s1),
                      static_cast<float>(a.z * s0 + b.z * s1), static_cast<float>(a.w * s0 + b.w * s1)});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below. Otherwise the step is a fraction of the angle: 30 degrees
    // allowed out of 90 gives t = 1/3, and the cap at 1 prevents overshooting. A negative
    // maxDegreesDelta turns away from the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // Written as a negated comparison so that a NaN length also yields the identity.
    if (!(m > 1e-6f)) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

}  // namespace engine
