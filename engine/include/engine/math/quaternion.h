// Rotations as unit quaternions with angles in degrees: Euler angles (Z, then X, then Y about the world
// axes), angle-axis, from-to and look rotations, interpolation and stepping towards a target rotation.
// A positive angle turns by the right-hand rule about its axis: +Y turns +Z towards +X.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/types.h"
#include "engine/math/vector.h"

namespace engine {

// v turned by q (same as q * v).
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

inline float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

// q scaled to unit length; a (near) zero quaternion gives the identity.
inline Quaternion Normalize(const Quaternion& q) {
    const float length = std::sqrt(glm::dot(q, q));
    if (length < 1e-6f) return kQuatIdentity;
    return q / length;
}

inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

// Rotation of degrees about axis (normalised here); a zero axis gives the identity.
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == kVec3Zero) return kQuatIdentity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

// Splits q into an angle in degrees (0..360) and a unit axis; the identity gives 0 about +X.
inline void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis) {
    const Quaternion n = Normalize(q);
    const float w = Mathf::Clamp(n.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - w * w));
    axis = s > 1e-6f ? Vector3{n.x, n.y, n.z} / s : kVec3Right;
}

// Rotation by z degrees about Z, then x about X, then y about Y (all world axes): qY * qX * qZ.
inline Quaternion Euler(float x, float y, float z) {
    return glm::angleAxis(y * Mathf::Deg2Rad, kVec3Up) * glm::angleAxis(x * Mathf::Deg2Rad, kVec3Right) *
           glm::angleAxis(z * Mathf::Deg2Rad, kVec3Forward);
}
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// The angles (x, y, z) in degrees, each in [0, 360), with Euler(EulerAngles(q)) the same rotation as q. At
// x = +-90 (looking straight up or down) y and z turn about the same axis: z is then 0.
inline Vector3 EulerAngles(const Quaternion& q) {
    const Quaternion n = Normalize(q);
    const glm::mat3 m = glm::mat3_cast(n);  // m[column][row]
    // With R = Ry Rx Rz: row 1 is (cx sz, cx cz, -sx) and column 2 is (sy cx, -sx, cy cx).
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const float x = std::atan2(-m[2][1], cosX);
    // Column 2 gives y unless it is vertical (gimbal lock); then column 0, (cos(y -+ z), 0, -sin(y -+ z)),
    // gives the whole turn as y.
    const float y = cosX > 1e-4f ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
    // z from what is left after undoing y and x: a turn about Z, accurate even when y above is not.
    const Quaternion rest = glm::conjugate(glm::angleAxis(y, kVec3Up) * glm::angleAxis(x, kVec3Right)) * n;
    const float z = 2.0f * std::atan2(rest.z, rest.w);
    const auto wrap = [](float radians) {
        const float degrees = Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

// Angle in degrees (0..180) between two rotations.
inline float Angle(const Quaternion& a, const Quaternion& b) {
    // Half-angle from the relative rotation's sine and cosine: exact for small angles, unlike acos(dot).
    const Quaternion d = glm::conjugate(Normalize(a)) * Normalize(b);
    return 2.0f * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w)) * Mathf::Rad2Deg;
}

// The smallest rotation turning direction from onto direction to. Opposite directions turn 180 degrees
// about an axis perpendicular to from; a zero vector gives the identity.
inline Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == kVec3Zero || b == kVec3Zero) return kQuatIdentity;
    const float dot = Dot(a, b);
    if (dot < -1.0f + 1e-6f) {
        const Vector3 axis = detail::AnyPerpendicular(a);
        return Quaternion{0.0f, axis.x, axis.y, axis.z};
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the angle between a and b.
    const Vector3 c = Cross(a, b);
    return Normalize(Quaternion{1.0f + dot, c.x, c.y, c.z});
}

// Spherical interpolation the short way round; t is not clamped (t > 1 keeps turning).
inline Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosTheta = Dot(from, to);
    if (cosTheta < 0.0f) {
        to = -to;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - 1e-6f) return Normalize(from + (to - from) * t);
    const float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
    const float sinTheta = std::sin(theta);
    return Normalize(from * (std::sin((1.0f - t) * theta) / sinTheta) +
                     to * (std::sin(t * theta) / sinTheta));
}
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
// Normalised linear interpolation the short way round, t clamped: cheaper than Slerp, uneven speed.
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion to = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + to * t);
}

// Turns from towards to by at most maxDegreesDelta, landing exactly on to when within reach.
inline Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// The rotation whose +Z is forward and whose +Y is as close to up as possible. A zero forward gives the
// identity; a forward parallel to up picks another up so the result is still a valid rotation.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVec3Up) {
    const Vector3 f = Normalized(forward);
    if (f == kVec3Zero) return kQuatIdentity;
    Vector3 u = up;
    if (SqrMagnitude(Cross(u, f)) < 1e-10f) u = kVec3Up;
    if (SqrMagnitude(Cross(u, f)) < 1e-10f) u = Vector3{0.0f, 0.0f, -Mathf::Sign(f.y)};  // straight up/down
    // Left-handed look-at keeps +X = up x forward, i.e. to the right of forward with +Y up.
    return Normalize(glm::quatLookAtLH(f, u));
}
// LookRotation that keeps current when forward is zero (a direction flattened to the horizontal can be).
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& current) {
    if (Normalized(forward) == kVec3Zero) return current;
    return LookRotation(forward, up);
}

}  // namespace engine
