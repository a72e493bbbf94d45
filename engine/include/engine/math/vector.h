// Free functions on Vector2 and Vector3: lengths, angles in degrees, projections, clamping, interpolation,
// smoothing and rotating one direction towards another. Zero vectors never produce NaN.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/types.h"

namespace engine {

// Lengths below this count as zero when normalising.
inline constexpr float kVectorNormalizeEpsilon = 1e-5f;

// ---- lengths -------------------------------------------------------------------------------------------

inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(b - a); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(b - a); }

// Unit vector in the direction of v; a (near) zero vector gives zero.
inline Vector2 Normalized(const Vector2& v) {
    const float m = Magnitude(v);
    return m > kVectorNormalizeEpsilon ? v / m : kVec2Zero;
}
inline Vector3 Normalized(const Vector3& v) {
    const float m = Magnitude(v);
    return m > kVectorNormalizeEpsilon ? v / m : kVec3Zero;
}

inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
// Standard cross product: Cross(right, up) = forward.
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

// ---- component-wise ------------------------------------------------------------------------------------

inline Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline Vector2 Min(const Vector2& a, const Vector2& b) { return glm::min(a, b); }
inline Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
inline Vector2 Max(const Vector2& a, const Vector2& b) { return glm::max(a, b); }
inline Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }

// ---- angles --------------------------------------------------------------------------------------------

// Unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
inline float Angle(const Vector2& from, const Vector2& to) {
    if (std::sqrt(SqrMagnitude(from) * SqrMagnitude(to)) < 1e-15f) return 0.0f;
    // atan2 of sine and cosine stays exact for tiny angles, where acos of a dot rounds to 0.
    return std::atan2(std::fabs(from.x * to.y - from.y * to.x), Dot(from, to)) * Mathf::Rad2Deg;
}
inline float Angle(const Vector3& from, const Vector3& to) {
    if (std::sqrt(SqrMagnitude(from) * SqrMagnitude(to)) < 1e-15f) return 0.0f;
    // atan2 of sine and cosine stays exact for tiny angles, where acos of a dot rounds to 0.
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
}
// Angle from -> to in degrees, positive counter-clockwise (+X towards +Y), -180..180.
inline float SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
// Angle from -> to in degrees, positive for a right-hand-rule turn about axis, -180..180.
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// ---- projections ---------------------------------------------------------------------------------------

// Part of v along onNormal (which need not be unit); zero when onNormal is zero.
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = SqrMagnitude(onNormal);
    if (sqr < 1e-12f) return kVec3Zero;
    return onNormal * (Dot(v, onNormal) / sqr);
}
// v with its part along planeNormal removed (flattening onto the ground: planeNormal = up).
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}
// Mirror of direction off a surface with the unit normal.
inline Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
inline Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
// Vector2 turned 90 degrees counter-clockwise.
inline Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

// v shortened to maxLength when longer.
inline Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

// ---- interpolation -------------------------------------------------------------------------------------

inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Moves current in a straight line towards target by at most maxDistanceDelta, never past it.
inline Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqr = SqrMagnitude(delta);
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta * (maxDistanceDelta / std::sqrt(sqr));
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqr = SqrMagnitude(delta);
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta * (maxDistanceDelta / std::sqrt(sqr));
}

namespace detail {
// A unit vector perpendicular to the unit vector n.
inline Vector3 AnyPerpendicular(const Vector3& n) {
    const Vector3 other = std::fabs(n.x) < 0.9f ? kVec3Right : kVec3Up;
    return glm::normalize(glm::cross(n, other));
}
// Unit vector a turned by radians in the plane of a and b, towards b (b unit too). Opposite vectors turn
// about an arbitrary perpendicular axis.
inline Vector3 TurnTowards(const Vector3& a, const Vector3& b, float radians) {
    Vector3 axis = glm::cross(a, b);
    const float axisLength = Magnitude(axis);
    axis = axisLength > 1e-6f ? axis / axisLength : AnyPerpendicular(a);
    // Rodrigues' rotation; a is perpendicular to axis so the parallel term vanishes.
    return a * std::cos(radians) + glm::cross(axis, a) * std::sin(radians);
}
}  // namespace detail

// Rotates current towards target by at most maxRadiansDelta and moves its length towards target's length by
// at most maxMagnitudeDelta. Either vector zero: moves in a straight line by maxMagnitudeDelta.
inline Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                             float maxMagnitudeDelta) {
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    if (currentLength <= kVectorNormalizeEpsilon || targetLength <= kVectorNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    // Negative deltas turn away, at most until the vectors are opposite.
    const float turn = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    return detail::TurnTowards(from, to, turn) * length;
}

// Turns a towards b along the arc between their directions while interpolating their lengths; t clamped.
inline Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA <= kVectorNormalizeEpsilon || lengthB <= kVectorNormalizeEpsilon)
        return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    return detail::TurnTowards(from, to, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}
inline Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Critically damped spring of a point towards target (see Mathf::SmoothDamp). velocity is the caller's
// state; maxSpeed caps the speed along the way. A non-positive deltaTime changes nothing.
inline Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = Mathf::Infinity) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Stop exactly on the target instead of passing it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = kVec3Zero;
    }
    return output;
}
inline Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = Mathf::Infinity) {
    Vector3 velocity3{velocity, 0.0f};
    const Vector3 result =
        SmoothDamp(Vector3{current, 0.0f}, Vector3{target, 0.0f}, velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = Vector2{velocity3};
    return Vector2{result};
}

}  // namespace engine
