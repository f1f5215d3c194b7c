// A unit quaternion for UI rotations (flips about the vertical axis, spins about z).
#pragma once
#include <cmath>
#include <numbers>
#include "engine/core/Vector3.h"

namespace engine {

// Rotate and EulerAngles assume unit length, which the constructors do not enforce. The default
// value is the identity.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // Quaternions hold half angles, hence the division by 2 below: 90 degrees about z gives
        // (0, 0, 0.7071, 0.7071).
        constexpr float d2r = std::numbers::pi_v<float> / 180.f;
        float cx = std::cos(xDeg * d2r / 2), sx = std::sin(xDeg * d2r / 2);
        float cy = std::cos(yDeg * d2r / 2), sy = std::sin(yDeg * d2r / 2);
        float cz = std::cos(zDeg * d2r / 2), sz = std::sin(zDeg * d2r / 2);
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // The right operand acts first: (a * b).Rotate(v) equals a.Rotate(b.Rotate(v)), so the order
    // matters.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 Rotate(Vector3 v) const {
        // v' = q v q*
        Vector3 u{x, y, z};
        float s = w;
        auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        auto cross = [](Vector3 a, Vector3 b) {
            return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        // The product expanded into vector terms. For 90 degrees about z and v = (1, 0, 0) the
        // first two terms vanish and the cross term gives (0, 1, 0).
        return u * (2.f * dot(u, v)) + v * (s * s - dot(u, u)) + cross(u, v) * (2.f * s);
    }
    Vector3 EulerAngles() const;  // degrees in [0, 360)
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Normalised linear interpolation along the shorter arc.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        // q and -q are the same rotation; a negative dot product means the blend would go the long
        // way round, so one end is negated.
        if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        // Blending shortens the result: halfway from identity to 90 degrees about z its length is
        // about 0.924. A zero length falls back to identity instead of dividing by zero.
        float n = std::sqrt(Dot(r, r));
        return n > 0 ? Quaternion{r.x / n, r.y / n, r.z / n, r.w / n} : Identity();
    }
    // Compares components exactly, so q and -q count as different.
    bool operator==(const Quaternion&) const = default;
};

inline Vector3 Quaternion::EulerAngles() const {
    constexpr float r2d = 180.f / 3.14159265358979f;
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinx = sinx > 1 ? 1 : (sinx < -1 ? -1 : sinx);
    float ex = std::asin(sinx);
    float ey, ez;
    // Within about 0.8 degrees of x = 90 or -90, y and z turn about nearly the same axis and
    // cannot be told apart, so z is set to 0 and y takes the whole turn.
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    } else {
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float d) {
        // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
        d = std::fmod(d, 360.f);
        return d < 0 ? d + 360.f : d;
    };
    return {wrap(ex * r2d), wrap(ey * r2d), wrap(ez * r2d)};
}

}  // namespace engine
