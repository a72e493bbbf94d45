// Comparison helpers for the math tests: vectors and rotations within a tolerance, with readable failures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "engine/math/quaternion.h"
#include "engine/math/types.h"

// Printers so failures show coordinates instead of bytes (found by lookup in the types' own namespace).
namespace glm {
// Gives the math tests tolerant comparisons, readable failure output and repeatable random
// rotations. The comparisons return an AssertionResult for use inside EXPECT_TRUE, and on failure
// they build their message through PrintToString, which reaches the printers here. A result that
// is not finite fails whatever the tolerance.
inline void PrintTo(const vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
}
}  // namespace glm

namespace math_test {

inline bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-5f) {
    // The tolerance is absolute and limits the length of the whole difference, not each component:
    // 0.8e-5 off on two axes is about 1.13e-5 and fails the default.
    const float d = glm::length(actual - expected);
    if (Finite(actual) && d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                         << ::testing::PrintToString(expected) << " (off by " << d << ")";
}
inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance = 1e-5f) {
    const float d = glm::length(actual - expected);
    if (std::isfinite(actual.x) && std::isfinite(actual.y) && d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                         << ::testing::PrintToString(expected) << " (off by " << d << ")";
}

// Same rotation (q and -q are the same): compares how both turn the three axes.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected, float tolerance = 1e-5f) {
    using engine::Vector3;
    float worst = 0.0f;
    // Rotation is linear, so two rotations that agree on the three axes agree on every vector.
    for (const Vector3& axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}})
        worst = std::fmax(worst, glm::length(actual * axis - expected * axis));
    // The finite check is essential here: std::fmax ignores a NaN operand, so a rotation made of
    // NaN would leave worst at 0 and pass.
    if (Finite(actual) && worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(actual) << ", expected "
           << ::testing::PrintToString(expected) << " (axes off by " << worst << ")";
}

// Uniformly distributed unit quaternions from a fixed seed.
class RandomRotations {
public:
    explicit RandomRotations(unsigned seed) : rng_(seed) {}
    engine::Quaternion Next() {
        // Four independent normal values favour no direction, so normalising them spreads the
        // rotations evenly. Uniform components would crowd towards the corners of a cube.
        std::normal_distribution<float> n(0.0f, 1.0f);
        engine::Quaternion q{n(rng_), n(rng_), n(rng_), n(rng_)};
        return glm::normalize(q);
    }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

private:
    // Next and Uniform draw from this one generator, so the values depend on the seed and on the
    // order of calls; an added call shifts all later ones.
    std::mt19937 rng_;
};

}  // namespace math_test
