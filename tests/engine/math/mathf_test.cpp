// Scalar helpers: wrapping and angle differences, interpolation, stepping, smoothing and rounding.
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace Mathf = engine::Mathf;

// Pins the scalar helpers of engine::Mathf, mostly with tables in which each row is a hand-worked
// input and result. Rows share one assertion, so failure messages repeat the inputs to tell them
// apart. Angles are in degrees, and where several values mean the same direction the tests compare
// them through DeltaAngle. The smoothing functions keep their state in a velocity that the caller
// owns and passes back on each step, so those tests hold it in a variable outside the loop.
struct WrapCase {
    float t, length, expected;
};

TEST(Mathf, RepeatWrapsNegativeAndLargeValuesIntoRange) {
    // The result lies from 0 up to but not including the length. -1 with length 3 gives 2, where
    // std::fmod would give -1; 3 with length 3 gives 0; 725 less two turns of 360 gives 5.
    const std::vector<WrapCase> cases = {
        {-1.0f, 3.0f, 2.0f}, {-0.5f, 1.0f, 0.5f}, {-3.0f, 3.0f, 0.0f}, {-370.0f, 360.0f, 350.0f},
        {0.0f, 3.0f, 0.0f},  {3.0f, 3.0f, 0.0f},  {5.5f, 2.0f, 1.5f},  {725.0f, 360.0f, 5.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << "t " << c.t;
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats every two lengths. With length 2, 3 is on the way back and gives 4 - 3 =
    // 1, and 5.5 is 1.5 into the next round.
    const std::vector<WrapCase> cases = {
        {0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
        {4.0f, 2.0f, 0.0f}, {5.5f, 2.0f, 1.5f}, {-1.0f, 2.0f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-5f) << "t " << c.t;
}

struct AngleCase {
    float a, b, expected;
};

TEST(Mathf, DeltaAngleIsShortestSignedDifferenceInHalfOpenRange) {
    // The result is b - a brought into range by whole turns: 350 to 10 is -340 + 360 = 20, and 0
    // to 190 is 190 - 360 = -170. A half turn comes out as +180 in either direction, even for 0 to
    // -180.
    const std::vector<AngleCase> cases = {
        {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {0.0f, 190.0f, -170.0f}, {720.0f, 10.0f, 10.0f}, {-10.0f, 370.0f, 20.0f},
        {45.0f, 45.0f, 0.0f},    {0.0f, 540.0f, 180.0f},
    };
    for (const auto& c : cases) {
        const float d = Mathf::DeltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-4f) << c.a << " -> " << c.b;
        // Strictly greater, because -180 is to be reported as +180.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, LerpAngleGoesTheShortWayAcrossZero) {
    // Angles equal modulo 360 are all fine; compare on the circle.
    const std::vector<std::vector<float>> cases = {
        // a, b, t, expected
        {350.0f, 10.0f, 0.5f, 0.0f}, {10.0f, 350.0f, 0.5f, 0.0f}, {0.0f, 270.0f, 0.5f, 315.0f},
        {0.0f, 90.0f, 2.0f, 90.0f},  {0.0f, 90.0f, -1.0f, 0.0f},  {170.0f, -170.0f, 0.25f, 175.0f},
    };
    for (const auto& c : cases) {
        const float r = Mathf::LerpAngle(c[0], c[1], c[2]);
        EXPECT_NEAR(Mathf::DeltaAngle(r, c[3]), 0.0f, 1e-4f)
            << c[0] << " -> " << c[1] << " at " << c[2] << " = " << r;
    }
    // The result stays next to a rather than jumping by 360.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
}

struct MoveCase {
    float current, target, maxDelta, expected;
};

TEST(Mathf, MoveTowardsStepsWithoutOvershooting) {
    // A step larger than the remaining distance lands on the target: 9 towards 10 by 3 gives 10,
    // not 12.
    const std::vector<MoveCase> cases = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {9.0f, 10.0f, 3.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},
        {1.0f, 0.0f, 5.0f, 0.0f},  {4.0f, 4.0f, 1.0f, 4.0f},   {0.0f, 10.0f, -1.0f, -1.0f},  // away
        {0.0f, 10.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(Mathf, MoveTowardsAngleWrapsAndLandsExactly) {
    // A step that covers the remaining angle returns the target as given: 350 to 10 by 30 gives
    // 10, not 370. A shorter step counts on from the current angle, so 350 by 5 gives 355.
    const std::vector<MoveCase> cases = {
        {350.0f, 10.0f, 30.0f, 10.0f}, {350.0f, 10.0f, 5.0f, 355.0f}, {10.0f, 350.0f, 5.0f, 5.0f},
        {0.0f, 180.0f, 90.0f, 90.0f},  {90.0f, 90.0f, 1.0f, 90.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
}

struct DampCase {
    float from, to, smoothTime, dt, maxSpeed;
    float startVelocity = 0.0f;  // units per second, towards the target
};

// Runs SmoothDamp for a few seconds: it must approach monotonically, never pass the target, respect the speed
// cap on every step and end on the target.
TEST(Mathf, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    const float inf = Mathf::Infinity;
    // The third row takes steps five times as long as its smooth time, where a simple spring step
    // could overshoot or diverge.
    const std::vector<DampCase> cases = {
        {0.0f, 10.0f, 0.3f, 1.0f / 60.0f, inf},
        {10.0f, -5.0f, 0.3f, 1.0f / 60.0f, inf},
        {0.0f, 10.0f, 0.1f, 0.5f, inf},
        {0.0f, 10.0f, 1.0f, 1.0f / 30.0f, 2.0f},
        {0.0f, -100.0f, 0.2f, 0.02f, 15.0f},
        {0.0f, 1.0f, 0.0f, 1.0f / 60.0f, inf},         // zero smooth time
        {0.0f, 1.0f, 0.3f, 1.0f / 60.0f, inf, 40.0f},  // arrives fast: must stop, not swing past
        {5.0f, 0.0f, 0.5f, 0.1f, inf, -30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " smooth " << c.smoothTime << " dt "
                                          << c.dt << " max " << c.maxSpeed);
        float x = c.from, velocity = c.startVelocity;
        // Multiplying by this sign lets the same two checks serve rising and falling cases.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        // Allows the time to cover the distance at top speed, plus 20 smooth times and a second:
        // 10 / 2 + 20 + 1 = 26 seconds for the fourth row. An infinite cap is replaced by 1e6,
        // which makes the first part almost nothing.
        const float seconds =
            std::fabs(c.to - c.from) / std::fmin(c.maxSpeed, 1e6f) + 20.0f * c.smoothTime + 1.0f;
        for (float t = 0.0f; t < seconds; t += c.dt) {
            const float next = Mathf::SmoothDamp(x, c.to, velocity, c.smoothTime, c.dt, c.maxSpeed);
            // ASSERT stops at the first bad step instead of reporting every later one. Moving back
            // has a small allowance for rounding, but passing the target has none.
            ASSERT_GE((next - x) * direction, -1e-6f) << "moved backwards at t " << t;
            ASSERT_LE((next - c.to) * direction, 0.0f) << "passed the target at t " << t;
            if (std::isfinite(c.maxSpeed)) {
                // The factor 1.001 leaves room for rounding; a cap of 2 at 1/30 second allows
                // steps of about 0.0667.
                ASSERT_LE(std::fabs(next - x), c.maxSpeed * c.dt * 1.001f) << "t " << t;
            }
            x = next;
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
    }
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    // Deriving a velocity from distance over time would divide by zero here, so both the value and
    // the velocity must come back exactly as they were.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleTurnsTheShortWay) {
    float angle = 350.0f, velocity = 0.0f;
    const float first = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_GT(first, 350.0f);  // towards 360, not down through 180
    // 600 steps are ten seconds, over 30 smooth times. The call above already updated the
    // velocity, but the angle itself still starts from 350.
    for (int i = 0; i < 600; ++i) angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    // Compared on the circle, since the angle may settle near 370 instead of 10.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // The reversed range gives (25 - 20) / (10 - 20) = -0.5, which is clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 25.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // degenerate range, no NaN
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
    // A straight line would give 1 here; the usual cubic 3t² - 2t³ gives 0.028 of the range, or
    // 0.28.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.1f), 1.0f);  // eases in
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a comparison gives +1 where a test of the sign bit
    // would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, RoundingRoundsHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 and -2.5 gives -2; std::round would give 3
    // and -3.
    const std::vector<std::pair<float, int>> cases = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.49f, 0}, {-1.6f, -2}};
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(v), expected) << v;
        EXPECT_EQ(Mathf::Round(v), static_cast<float>(expected)) << v;
    }
    // A plain cast to int drops the fraction and would give 0 here and 1 for the 1.01 below.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, ApproximatelyToleratesRoundingOnly) {
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 at a million is a relative 5e-7 and passes, while
    // 0.001 at 1 is a relative 1e-3 and fails.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Next to zero there is little to scale with, so even 1e-5 counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
}

TEST(Mathf, ConstantsConvertDegreesAndRadians) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

}  // namespace
