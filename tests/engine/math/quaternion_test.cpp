// Rotations: the Euler order and its inverse, angle-axis, from-to and look rotations, interpolation.
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math_expect.h"

namespace {

using engine::Euler;
using engine::Quaternion;
using engine::Vector3;
using math_test::Near;
using math_test::SameRotation;

// Checks the rotation helpers by turning known vectors and comparing where they land, with +X
// right, +Y up and +Z forward. The Turn functions give a reference built from plain sines and
// cosines, which the Euler tests chain in the order Z, X, Y. Round trips then check Euler angles
// against that construction, including at gimbal lock. The remaining tests cover axis, from-to and
// look rotations, stepping and blending, with zero, opposite and parallel inputs. Rotations are
// compared as rotations, because q and -q turn vectors alike.
const Vector3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Right-hand-rule rotations about the world axes written out as plain formulas, independent of GLM.
Vector3 TurnX(float deg, const Vector3& v) {
    // At 90 degrees c is 0 and s is 1, so forward (0, 0, 1) becomes (0, -1, 0): positive pitch
    // looks down.
    const float r = deg * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
// The minus sign sits on the z row here, unlike the other two axes. At 90 degrees forward (0, 0,
// 1) becomes (1, 0, 0), so positive yaw turns right.
Vector3 TurnY(float deg, const Vector3& v) {
    const float r = deg * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
// At 90 degrees (1, 0, 0) becomes (0, 1, 0), so positive roll lifts the right side.
Vector3 TurnZ(float deg, const Vector3& v) {
    const float r = deg * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// Angles are degrees in x, y, z order, which is not the order in which they are applied.
struct TurnCase {
    Vector3 angles, input, expected;
};

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
    const std::vector<TurnCase> cases = {
        {{0, 90, 0}, kZ, kX},          // yaw right: forward becomes right
        {{0, 180, 90}, kY, kX},        // roll first, then half a turn of yaw
        {{90, 0, 0}, kZ, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, kX, kY},          // roll carries right to up
        {{90, 90, 0}, kY, kX},         // X before Y: up -> forward -> right
        {{0, 90, 90}, kY, kZ},         // Z before Y: up -> left -> forward
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    // The mixed cases pin the order. For {0, 180, 90}, roll takes up to (-1, 0, 0) and the yaw
    // then takes it to (1, 0, 0). Yaw first would leave up alone and end at (-1, 0, 0).
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Euler(c.angles) * c.input, c.expected))
            << "Euler" << ::testing::PrintToString(c.angles) << " * " << ::testing::PrintToString(c.input);
}

TEST(Quaternion, EulerMatchesTheAxisTurnsForRandomAngles) {
    math_test::RandomRotations random(7);
    for (int i = 0; i < 200; ++i) {
        // Going to 400 either way passes a full turn, so angles outside one revolution are covered
        // too.
        const Vector3 a{random.Uniform(-400, 400), random.Uniform(-400, 400), random.Uniform(-400, 400)};
        const Vector3 v{random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1)};
        // The innermost call runs first, so the reference turns about Z, then X, then Y.
        EXPECT_TRUE(Near(Euler(a.x, a.y, a.z) * v, TurnY(a.y, TurnX(a.x, TurnZ(a.z, v))), 1e-4f))
            << ::testing::PrintToString(a);
    }
}

TEST(Quaternion, EulerAnglesRecoversKnownAnglesInZeroTo360) {
    // Each pair is the input and the angles expected back. The pitches stay inside -90 to 90,
    // where the triple is unique apart from whole turns, so the angles themselves can be compared.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{30, 40, 50}, {30, 40, 50}},     {{-30, 0, 0}, {330, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
        {{10, 200, -20}, {10, 200, 340}}, {{0, 0, 0}, {0, 0, 0}},     {{0, 360, 0}, {0, 0, 0}},
    };
    for (const auto& [in, expected] : cases) {
        const Vector3 out = engine::EulerAngles(Euler(in));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(out[k], 0.0f);
            EXPECT_LT(out[k], 360.0f);
            // The difference is taken around the circle, so a result just under 360 still matches
            // an expected 0. The two checks before it hold the range.
            EXPECT_NEAR(engine::Mathf::DeltaAngle(out[k], expected[k]), 0.0f, 1e-3f)
                << ::testing::PrintToString(in) << " gave " << ::testing::PrintToString(out);
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripsRandomRotations) {
    math_test::RandomRotations random(42);
    for (int i = 0; i < 5000; ++i) {
        const Quaternion q = random.Next();
        const Vector3 angles = engine::EulerAngles(q);
        for (int k = 0; k < 3; ++k) {
            // ASSERT ends the test at the first bad sample, which avoids thousands of repeated
            // failures.
            ASSERT_GE(angles[k], 0.0f);
            ASSERT_LT(angles[k], 360.0f);
        }
        // Two different triples can describe one rotation, so the check rebuilds the rotation
        // instead of comparing angles.
        ASSERT_TRUE(SameRotation(Euler(angles), q, 1e-4f)) << "sample " << i;
    }
}

TEST(Quaternion, EulerAnglesRoundTripsAtAndNearGimbalLock) {
    // 270 is the same pitch as -90. The terms that tell yaw from roll shrink with the cosine of
    // the pitch, about 1.7e-6 at 89.9999 degrees, so the values just short of 90 are as demanding
    // as 90 itself.
    for (float x : {90.0f, -90.0f, 270.0f, 89.9999f, -89.999f, 89.99f, 89.9f, 89.0f}) {
        for (float y : {0.0f, 35.0f, -120.0f, 180.0f}) {
            for (float z : {0.0f, 20.0f, -75.0f, 170.0f}) {
                const Quaternion q = Euler(x, y, z);
                const Vector3 angles = engine::EulerAngles(q);
                EXPECT_TRUE(SameRotation(Euler(angles), q, 1e-4f)) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(Quaternion, EulerAnglesPutsTheWholeTurnIntoYAtGimbalLock) {
    // Looking straight down, yaw and roll turn about the same axis: only y - z matters.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{90, 30, 20}, {90, 10, 0}}, {{-90, 30, 20}, {270, 50, 0}}, {{90, 0, 0}, {90, 0, 0}}};
    for (const auto& [in, expected] : cases) {
        // Looking up, the two turns add instead: {-90, 30, 20} gives 30 + 20 = 50 in y, with the
        // pitch reported as 270. Looking down gives 30 - 20 = 10. Roll comes back as 0 in both
        // cases.
        const Vector3 out = engine::EulerAngles(Euler(in));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(engine::Mathf::DeltaAngle(out[k], expected[k]), 0.0f, 1e-2f)
                << ::testing::PrintToString(in) << " gave " << ::testing::PrintToString(out);
    }
}

TEST(Quaternion, AngleAxisAndToAngleAxis) {
    EXPECT_TRUE(Near(engine::AngleAxis(90, kY) * kZ, kX));
    EXPECT_TRUE(Near(engine::AngleAxis(90, {0, 5, 0}) * kZ, kX));  // axis need not be unit
    // A zero axis names no direction, so the angle is ignored and the result is no turn.
    EXPECT_TRUE(SameRotation(engine::AngleAxis(30, {0, 0, 0}), engine::kQuatIdentity));

    float degrees = 0;
    Vector3 axis;
    // 250 degrees is past a half turn, where the quaternion's w is negative (cos 125 degrees is
    // about -0.57). The angle must come back as 250, not as 110 about the opposite axis.
    engine::ToAngleAxis(engine::AngleAxis(250, {1, 2, 3}), degrees, axis);
    EXPECT_NEAR(degrees, 250.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, engine::Normalized(Vector3{1, 2, 3}), 1e-4f));
    // No turn has no axis of its own, so the rule is 0 degrees about +X. Callers get a usable unit
    // axis even then.
    engine::ToAngleAxis(engine::kQuatIdentity, degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_TRUE(Near(axis, kX));
}

TEST(Quaternion, FromToRotationTurnsFromOntoToEvenWhenOpposite) {
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {kX, kY},
        {kZ, kX},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {kX, {-1, 0, 0}},
        {kY, {0, -1, 0}},
        {{0, 0, 2}, {0, 0, -5}},
        {{1, 1, 0}, {-1, -1, 0}},
        {kZ, {0, 0, 3}},
        {{1, 0, 1e-4f}, {-1, 0, 0}},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = engine::FromToRotation(from, to);
        ASSERT_TRUE(math_test::Finite(q));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // Only the carried direction is compared. Between opposite vectors the cross product is
        // zero and a half turn about any perpendicular axis is correct, so the axis chosen is left
        // open.
        EXPECT_TRUE(Near(q * engine::Normalized(from), engine::Normalized(to), 1e-4f))
            << ::testing::PrintToString(from) << " -> " << ::testing::PrintToString(to);
    }
    // A zero vector has no direction to turn from, so the result is the identity.
    EXPECT_TRUE(SameRotation(engine::FromToRotation({0, 0, 0}, kX), engine::kQuatIdentity));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(engine::Angle(engine::kQuatIdentity, Euler(0, 90, 0)), 90.0f, 1e-3f);
    // 270 degrees one way is 90 the other, and the shorter one counts.
    EXPECT_NEAR(engine::Angle(engine::kQuatIdentity, Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(engine::Angle(Euler(10, 20, 30), -Euler(10, 20, 30)), 0.0f, 1e-3f);  // same rotation
    // The w of a 0.01 degree turn is cos 0.005 degrees, about 1 - 3.8e-9, which rounds to 1 in a
    // float. An arccosine of it would return 0 and miss the tolerance.
    EXPECT_NEAR(engine::Angle(Euler(0, 0, 0), Euler(0, 0.01f, 0)), 0.01f, 1e-4f);  // small angles stay exact
    EXPECT_NEAR(engine::Angle(Euler(0, 0, 0), Euler(180, 0, 0)), 180.0f, 1e-3f);
}

TEST(Quaternion, SlerpTakesTheShortWayAndClamps) {
    EXPECT_TRUE(SameRotation(engine::Slerp(engine::kQuatIdentity, Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    // A yaw of 270 is reached by turning back 90, so half way is -45 and not 135.
    EXPECT_TRUE(SameRotation(engine::Slerp(engine::kQuatIdentity, Euler(0, 270, 0), 0.5f), Euler(0, -45, 0)));
    // The negated end is the same rotation but has a negative dot product with the start. Without
    // a sign flip the blend would go the long way round.
    EXPECT_TRUE(SameRotation(engine::Slerp(engine::kQuatIdentity, -Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(engine::Slerp(engine::kQuatIdentity, Euler(0, 90, 0), 2.0f), Euler(0, 90, 0)));
    // Without the clamp t = 2 carries on past the end, to twice the 90 degree turn.
    EXPECT_TRUE(SameRotation(engine::SlerpUnclamped(engine::kQuatIdentity, Euler(0, 90, 0), 2.0f),
                             Euler(0, 180, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(engine::Lerp(engine::kQuatIdentity, Euler(0, 90, 0), 1.0f), Euler(0, 90, 0)));
    // Averaging two quaternions 170 degrees of turn apart gives a length of about 0.74, so Lerp
    // has to normalise its result.
    EXPECT_NEAR(glm::length(engine::Lerp(engine::kQuatIdentity, Euler(0, 170, 0), 0.5f)), 1.0f, 1e-5f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    EXPECT_TRUE(
        SameRotation(engine::RotateTowards(engine::kQuatIdentity, Euler(0, 90, 0), 30), Euler(0, 30, 0)));
    EXPECT_TRUE(
        SameRotation(engine::RotateTowards(engine::kQuatIdentity, Euler(0, 90, 0), 100), Euler(0, 90, 0)));
    // The two are 20 degrees apart across zero, so a step of 5 goes up from 350 to 355 and not
    // back down.
    EXPECT_TRUE(SameRotation(engine::RotateTowards(Euler(0, 350, 0), Euler(0, 10, 0), 5), Euler(0, 355, 0)));
    // Many small steps end exactly on the target.
    Quaternion q = Euler(10, 20, 30);
    const Quaternion target = Euler(-40, 100, 5);
    // 200 steps of 1.5 degrees allow 300 in total, more than the 180 that can separate two
    // rotations. The spare steps must leave q on the target.
    for (int i = 0; i < 200; ++i) q = engine::RotateTowards(q, target, 1.5f);
    EXPECT_TRUE(SameRotation(q, target));
}

// Neither vector has to be unit length, and up need not be at right angles to forward.
struct LookCase {
    Vector3 forward, up;
};

TEST(Quaternion, LookRotationPointsZAlongForwardAndKeepsYUp) {
    const std::vector<LookCase> cases = {
        {kX, kY}, {{0, 0, -1}, kY}, {kZ, kY}, {{1, 1, 0}, kY}, {{-3, -1, 2}, kY}, {{0, 0, 5}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.forward));
        const Quaternion q = engine::LookRotation(c.forward, c.up);
        const Vector3 f = engine::Normalized(c.forward);
        EXPECT_TRUE(Near(q * kZ, f));
        // +Y lies in the plane of forward and up, on up's side; +X is up x forward (to the right).
        const Vector3 expectedUp = engine::Normalized(engine::ProjectOnPlane(c.up, f));
        // For forward (1, 1, 0) and up +Y, taking out the part along forward leaves (-0.5, 0.5,
        // 0), which normalises to about (-0.71, 0.71, 0).
        EXPECT_TRUE(Near(q * kY, expectedUp, 1e-5f));
        EXPECT_TRUE(Near(q * kX, engine::Cross(expectedUp, f), 1e-5f));
    }
    EXPECT_TRUE(Near(engine::LookRotation(kX) * kY, kY));
    EXPECT_TRUE(Near(engine::LookRotation({0, 0, -1}) * kZ, {0, 0, -1}));
    EXPECT_TRUE(SameRotation(engine::LookRotation(kZ), engine::kQuatIdentity));
}

TEST(Quaternion, LookRotationAgreesWithEulerYawAndPitch) {
    for (float pitch : {-60.0f, -10.0f, 0.0f, 45.0f, 80.0f}) {
        for (float yaw : {0.0f, 30.0f, 135.0f, -100.0f}) {
            const Quaternion q = Euler(pitch, yaw, 0);
            // A forward direction carries no roll, so only rotations with zero roll and a pitch
            // short of 90 can be rebuilt from it.
            EXPECT_TRUE(SameRotation(engine::LookRotation(q * kZ), q, 1e-4f)) << pitch << " " << yaw;
        }
    }
}

TEST(Quaternion, LookRotationOfZeroForwardGivesIdentityOrKeepsCurrent) {
    EXPECT_TRUE(SameRotation(engine::LookRotation({0, 0, 0}), engine::kQuatIdentity));
    const Quaternion current = Euler(0, 77, 0);
    // The third argument is what comes back when forward is zero, so an object with nowhere to
    // look keeps its facing.
    EXPECT_TRUE(SameRotation(engine::LookRotation({0, 0, 0}, kY, current), current));
    EXPECT_TRUE(SameRotation(engine::LookRotation(kX, kY, current), Euler(0, 90, 0)));
}

TEST(Quaternion, LookRotationWithForwardParallelToUpIsStillValid) {
    const std::vector<LookCase> cases = {
        {kY, kY}, {{0, -1, 0}, kY}, {{0, 5, 0}, kY}, {kX, kX}, {kZ, {0, 0, -2}}, {kZ, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.forward) + " up " + ::testing::PrintToString(c.up));
        const Quaternion q = engine::LookRotation(c.forward, c.up);
        ASSERT_TRUE(math_test::Finite(q));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // With forward and up on one line the roll is undetermined, so the shared check covers +Z
        // alone.
        EXPECT_TRUE(Near(q * kZ, engine::Normalized(c.forward)));
    }
    // An unusable up falls back to world up when it can.
    EXPECT_TRUE(Near(engine::LookRotation(kX, kX) * kY, kY));
    // Looking straight up or down behaves like pitching from level: up becomes back or forward.
    EXPECT_TRUE(SameRotation(engine::LookRotation(kY), Euler(-90, 0, 0)));
    // A pitch of 90 takes forward down and carries up (0, 1, 0) to (0, 0, 1), so the top of the
    // view points forward.
    EXPECT_TRUE(SameRotation(engine::LookRotation({0, -1, 0}), Euler(90, 0, 0)));
}

TEST(Quaternion, NormalizeInverseAndRotate) {
    // A zero quaternion cannot be divided by its length, so it becomes the identity.
    EXPECT_TRUE(SameRotation(engine::Normalize(Quaternion{0, 0, 0, 0}), engine::kQuatIdentity));
    EXPECT_NEAR(glm::length(engine::Normalize(Quaternion{2, 0, 3, 0})), 1.0f, 1e-6f);
    const Quaternion q = Euler(20, 60, -35);
    EXPECT_TRUE(SameRotation(engine::Inverse(q) * q, engine::kQuatIdentity));
    EXPECT_TRUE(Near(engine::Rotate(q, {1, 2, 3}), q * Vector3{1, 2, 3}));
    EXPECT_NEAR(engine::Dot(q, q), 1.0f, 1e-6f);
}

}  // namespace
