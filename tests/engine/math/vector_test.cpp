// Vector helpers: angles, zero-safe normalising, projections, stepping, spherical interpolation and
// smoothing.
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math_expect.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using math_test::Near;

// Checks the 2D and 3D vector helpers on small cases with results worked out by hand. Most groups
// include the input that would divide by zero, such as a zero vector, a zero normal or a target
// already reached, and pin the value returned for it. The steppers are also checked for their
// limits on angle, length or distance. SmoothDamp is run as a simulation, with its position and
// velocity carried from step to step and its rules checked at every one.
struct AngleCase {
    Vector3 from, to;
    float expected;
};

TEST(Vector, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    const std::vector<AngleCase> cases = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f},
        {{1, 0, 0}, {-1, 0, 0}, 180.0f},
        {{1, 0, 0}, {2, 0, 0}, 0.0f},
        {{0, 0, 1}, {1, 0, 1}, 45.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},
        {{1, 0, 0}, {0, 0, 0}, 0.0f},
        {{0, 0, 0}, {0, 0, 0}, 0.0f},
        {{1e-9f, 0, 0}, {0, 1, 0}, 90.0f},  // short but still a direction
        {{3, 0, 0}, {3, 3e-4f, 0}, 0.0057296f},
    };
    for (const auto& c : cases) {
        // Angle has to accept a length of 1e-9, while Normalized turns even 1e-7 into zero. Built
        // on Normalized, it would answer 0 here instead of 90.
        const float a = engine::Angle(c.from, c.to);
        EXPECT_TRUE(std::isfinite(a));
        // The last case is atan(3e-4 / 3), or 1e-4 radians. Its cosine rounds to 1 in a float, so
        // an arccosine would give 0 and fall outside this tolerance.
        EXPECT_NEAR(a, c.expected, 1e-3f)
            << ::testing::PrintToString(c.from) << " " << ::testing::PrintToString(c.to);
    }
    EXPECT_FLOAT_EQ(engine::Angle(Vector2{1, 0}, Vector2{-1, 1}), 135.0f);
    EXPECT_EQ(engine::Angle(Vector2{0, 0}, Vector2{-1, 1}), 0.0f);
}

TEST(Vector, SignedAngleFollowsTheRightHandRuleAboutTheAxis) {
    const Vector3 up{0, 1, 0};
    // Turning about +Y carries +Z towards +X: that is a positive turn.
    EXPECT_NEAR(engine::SignedAngle({0, 0, 1}, {1, 0, 0}, up), 90.0f, 1e-4f);
    // The sign is that of from x to along the axis. Here the cross product is (0, -1, 0), which is
    // against up and so negative; reversing the axis reverses the sign.
    EXPECT_NEAR(engine::SignedAngle({0, 0, 1}, {-1, 0, 0}, up), -90.0f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle({0, 0, 1}, {-1, 0, 0}, -up), 90.0f, 1e-4f);
    // In 2D there is no axis to pass, and counter-clockwise from +X to +Y is positive.
    EXPECT_NEAR(engine::SignedAngle(Vector2{1, 0}, Vector2{0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle(Vector2{1, 0}, Vector2{0, -1}), -90.0f, 1e-4f);
}

TEST(Vector, NormalizedKeepsZeroAndTinyVectorsAtZero) {
    EXPECT_EQ(engine::Normalized(Vector3{0, 0, 0}), (Vector3{0, 0, 0}));
    // Below a small length the result is exactly zero rather than a unit vector, so callers can
    // test for it.
    EXPECT_EQ(engine::Normalized(Vector3{1e-7f, 0, 0}), (Vector3{0, 0, 0}));
    EXPECT_EQ(engine::Normalized(Vector2{0, 0}), (Vector2{0, 0}));
    EXPECT_TRUE(Near(engine::Normalized(Vector3{0, 3, 4}), {0, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(engine::Magnitude(Vector3{0, 3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(engine::SqrMagnitude(Vector3{0, 3, 4}), 25.0f);
    EXPECT_FLOAT_EQ(engine::Distance(Vector3{1, 1, 1}, Vector3{1, 4, 5}), 5.0f);
}

TEST(Vector, ProjectionsAndReflection) {
    // The normal need not be unit length: the dot product 8 over the squared length 4 gives 2, and
    // 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Near(engine::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(engine::Project({3, 4, 5}, {0, 0, 0}), {0, 0, 0}));  // no NaN onto a zero normal
    EXPECT_TRUE(Near(engine::ProjectOnPlane({3, 4, 5}, {0, 1, 0}), {3, 0, 5}));
    // A zero normal defines no plane, so nothing is taken away and the vector returns unchanged.
    EXPECT_TRUE(Near(engine::ProjectOnPlane({3, 4, 5}, {0, 0, 0}), {3, 4, 5}));
    // The part along the normal is reversed: the dot product is -1, so 2 * (0, 1, 0) is added to
    // (1, -1, 0).
    EXPECT_TRUE(Near(engine::Reflect(Vector3{1, -1, 0}, {0, 1, 0}), {1, 1, 0}));
    EXPECT_TRUE(Near(engine::Reflect(Vector2{1, -1}, {0, 1}), {1, 1}));
    EXPECT_TRUE(Near(engine::Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}));  // right x up = forward
}

TEST(Vector, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 5 and the limit 2.5, so every component is halved and the direction stays.
    EXPECT_TRUE(Near(engine::ClampMagnitude(Vector3{3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(engine::ClampMagnitude(Vector3{3, 4, 0}, 10.0f), {3, 4, 0}));
    EXPECT_TRUE(Near(engine::ClampMagnitude(Vector3{0, 0, 0}, 1.0f), {0, 0, 0}));
    EXPECT_TRUE(Near(engine::ClampMagnitude(Vector2{6, 8}, 5.0f), {3, 4}));
}

// maxDelta is the distance covered in this one call, not a speed.
struct MoveCase {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
};

TEST(Vector, MoveTowardsStepsInAStraightLineWithoutOvershooting) {
    const std::vector<MoveCase> cases = {
        {{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},   {{0, 0, 0}, {0, 3, 4}, 10.0f, {0, 3, 4}},
        {{0, 0, 0}, {0, 3, 4}, 5.0f, {0, 3, 4}},    {{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2}},
        {{1, 1, 1}, {1, 1, 1}, 1.0f, {1, 1, 1}},    {{0, 0, 0}, {10, 0, 0}, 0.0f, {0, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, -1.0f, {-1, 0, 0}},  // negative moves away
    };
    // (0, 3, 4) is 5 away, so 2.5 goes half way and 5 lands exactly on it. When current equals
    // target there is no direction to step along, and the point must stay put.
    for (const auto& c : cases)
        EXPECT_TRUE(Near(engine::MoveTowards(c.current, c.target, c.maxDelta), c.expected));
    EXPECT_TRUE(Near(engine::MoveTowards(Vector2{0, 0}, Vector2{3, 4}, 2.5f), {1.5f, 2}));
}

TEST(Vector, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_TRUE(Near(engine::Lerp(Vector3{0, 0, 0}, {10, 20, 30}, 0.5f), {5, 10, 15}));
    EXPECT_TRUE(Near(engine::Lerp(Vector3{0, 0, 0}, {10, 20, 30}, 1.5f), {10, 20, 30}));
    EXPECT_TRUE(Near(engine::LerpUnclamped(Vector3{0, 0, 0}, {10, 20, 30}, 1.5f), {15, 30, 45}));
    EXPECT_TRUE(Near(engine::Min(Vector3{1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
    EXPECT_TRUE(Near(engine::Max(Vector3{1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
    EXPECT_TRUE(Near(engine::Scale(Vector3{1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
}

TEST(Vector, SlerpInterpolatesDirectionAndLength) {
    const float h = std::sqrt(0.5f);
    // Direction and length are blended separately: half of the 90 degree turn gives (h, 0, h), and
    // half way from length 1 to 2 gives 1.5.
    EXPECT_TRUE(Near(engine::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3{h, 0, h} * 1.5f));
    EXPECT_TRUE(Near(engine::Slerp({1, 0, 0}, {0, 0, 2}, 2.0f), {0, 0, 2}));  // clamped
    EXPECT_TRUE(Near(engine::Slerp({1, 0, 0}, {0, 0, 2}, 0.0f), {1, 0, 0}));
    EXPECT_TRUE(Near(engine::Slerp({0, 0, 0}, {2, 0, 0}, 0.5f), {1, 0, 0}));  // zero end: straight line

    // Opposite directions still give a finite point on the arc, at right angles half way.
    const Vector3 mid = engine::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
    EXPECT_TRUE(math_test::Finite(mid));
    EXPECT_NEAR(engine::Magnitude(mid), 2.0f, 1e-4f);
    // Any perpendicular would do as the middle of a half turn, so only x = 0 and the length,
    // midway between 1 and 3, are pinned.
    EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
}

TEST(Vector, RotateTowardsLimitsTurnAndLengthChange) {
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(engine::RotateTowards({1, 0, 0}, {0, 0, 1}, engine::Mathf::PI / 4, 0.0f), {h, 0, h}));
    // The turn limit is in radians, and 10 is more than the quarter turn needed, so the direction
    // arrives. The length has its own limit and goes just from 1 to 2.
    EXPECT_TRUE(Near(engine::RotateTowards({1, 0, 0}, {0, 0, 3}, 10.0f, 1.0f), {0, 0, 2}));
    EXPECT_TRUE(Near(engine::RotateTowards({1, 0, 0}, {0, 0, 3}, 10.0f, 5.0f), {0, 0, 3}));
    // A zero vector has no direction to turn, so it takes the target's at once and grows by the
    // length limit.
    EXPECT_TRUE(Near(engine::RotateTowards({0, 0, 0}, {0, 0, 3}, 1.0f, 1.0f), {0, 0, 1}));
    const Vector3 fromOpposite = engine::RotateTowards({1, 0, 0}, {-1, 0, 0}, engine::Mathf::PI / 2, 0.0f);
    EXPECT_NEAR(engine::Angle(fromOpposite, {1, 0, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(engine::Magnitude(fromOpposite), 1.0f, 1e-5f);
}

// maxSpeed may be infinite, which also switches off the speed check in the loop.
struct DampCase {
    Vector3 from, to;
    float smoothTime, dt, maxSpeed;
    Vector3 startVelocity{0.0f};  // units per second
};

TEST(Vector, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    const float inf = engine::Mathf::Infinity;
    const std::vector<DampCase> cases = {
        {{0, 0, 0}, {3, 4, 0}, 0.3f, 1.0f / 60.0f, inf},
        {{10, -2, 5}, {-5, 0, 1}, 0.5f, 0.25f, inf},
        {{0, 0, 0}, {0, 0, 50}, 0.5f, 1.0f / 60.0f, 10.0f},
        {{0, 0, 0}, {30, 0, 40}, 1.0f, 0.1f, 4.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.3f, 1.0f / 60.0f, inf, {40, 0, 0}},  // arrives fast: must stop, not swing
                                                                      // past
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to) << " dt "
                     << c.dt << " max " << c.maxSpeed);
        Vector3 p = c.from, velocity = c.startVelocity;
        const Vector3 along = engine::Normalized(c.to - c.from);
        // Time allowed is the trip at top speed plus 20 smoothing times: 50 / 10 + 20 * 0.5 = 15 s
        // for the third case. An infinite speed counts as 1e6 and adds almost nothing.
        const float seconds =
            engine::Distance(c.from, c.to) / std::fmin(c.maxSpeed, 1e6f) + 20.0f * c.smoothTime;
        for (float t = 0.0f; t < seconds; t += c.dt) {
            // velocity lives outside the loop because the motion continues from it. A fresh one
            // per step would start from rest each time.
            const Vector3 next = engine::SmoothDamp(p, c.to, velocity, c.smoothTime, c.dt, c.maxSpeed);
            // Measured along the line from start to target, this is negative on the way, 0 on
            // arrival and positive beyond.
            ASSERT_LE(engine::Dot(next - c.to, along), 1e-5f) << "passed the target at t " << t;
            ASSERT_LE(engine::Distance(next, c.to), engine::Distance(p, c.to) + 1e-5f) << "t " << t;
            if (std::isfinite(c.maxSpeed)) {
                // With a limit of 4 and steps of 0.1 s, a step may cover 0.4. The extra 0.1
                // percent is room for rounding.
                ASSERT_LE(engine::Distance(p, next), c.maxSpeed * c.dt * 1.001f) << "t " << t;
            }
            p = next;
        }
        EXPECT_TRUE(Near(p, c.to, 1e-3f));
    }
    Vector2 v2{0.0f};
    Vector2 q = {0, 0};
    // 300 steps of 1/60 s are 5 s, or 25 smoothing times.
    for (int i = 0; i < 300; ++i) q = engine::SmoothDamp(q, Vector2{1, 2}, v2, 0.2f, 1.0f / 60.0f);
    EXPECT_TRUE(Near(q, {1, 2}, 1e-3f));
}

}  // namespace
