// The rope line: the coil's shape (points, taper, straight piece beyond 20 m), the shot's phases on the line
// renderer ("_Progress" growing, the coil straightening, the end attached and following its object), the
// miss that retracts in 0.1 s without attaching, and a point too close to the hand.
#include "game/traversal/rope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/render/line_renderer.h"
#include "game/traversal/c_point.h"
#include "game/traversal/rope_points_maker.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The coil runs along +z, so the distance from the z axis is its radius at that point.
float Radius(const Vector3& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

struct CoilCase {
    float distance;
    size_t points;
    float taperEnd;  // z from which the coil lies on the line
};

class RopeCoilTest : public ::testing::TestWithParam<CoilCase> {};

TEST_P(RopeCoilTest, TapersToTheLineAndEndsAtTheTarget) {
    const CoilCase c = GetParam();
    RopePointsMaker maker(0.62831855f, 0.1f, 20.0f, 0.1f);
    const std::vector<Vector3>& points = maker.CreateCurve(c.distance);
    ASSERT_EQ(points.size(), c.points);
    EXPECT_EQ(points.front(), Vector3(0.0f));
    EXPECT_NEAR(points.back().z, c.distance, 1e-4f);
    EXPECT_NEAR(Radius(points.back()), 0.0f, 1e-6f);
    // The radius shrinks along the coil (k·(L − z), k = tan(0.1 / 20)) and is nothing from the taper's end.
    const float k = std::tan(0.1f / 20.0f);
    // The taper runs over the coil, not the whole rope: at distance 100 it still reaches zero at
    // 20.
    const float length = std::min(20.0f, c.distance);
    // Both ends are left out because the formula does not hold there: point 0 sits on the origin
    // although k·L would be about 0.1, and the last point is the target, where L − z is negative
    // for a distance of 100.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(Radius(points[i]), k * (length - points[i].z), 1e-4f) << "point " << i;
        if (i > 1) {
            EXPECT_LE(Radius(points[i]), Radius(points[i - 1]) + 1e-5f);
        }
    }
    // The last but one point is where the coil stops; a single straight segment joins it to the
    // target.
    EXPECT_NEAR(points[points.size() - 2].z, c.taperEnd, 1e-3f);
    // Ten points a turn: point 5 is half a turn round from point 0's direction.
    EXPECT_LT(points[5].x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, RopeCoilTest,
                         ::testing::Values(CoilCase{5.0f, 52, 5.0f}, CoilCase{100.0f, 202, 20.0f},
                                           CoilCase{20.0f, 202, 20.0f}, CoilCase{1.05f, 12, 1.0f}));

TEST(RopeCoil, StraighteningShrinksEveryRadiusUniformly) {
    RopePointsMaker maker(0.62831855f, 0.1f, 20.0f, 0.1f);
    // A copy, so the values compared below stay as they were before the straightening calls.
    const std::vector<Vector3> coil = maker.CreateCurve(8.0f);
    std::vector<Vector3> half, straight;
    maker.straighteningPoints(0.5f, half);
    maker.straighteningPoints(1.0f, straight);
    ASSERT_EQ(half.size(), coil.size());
    for (size_t i = 0; i < coil.size(); ++i) {
        EXPECT_NEAR(Radius(half[i]), Radius(coil[i]) * 0.5f, 1e-5f);
        EXPECT_NEAR(half[i].z, coil[i].z, 1e-6f);
        EXPECT_NEAR(Radius(straight[i]), 0.0f, 1e-6f);
    }
    CPoint p(0.3f, 1.0f, 2.0f);
    // A negative value is clamped to 0.
    p.SetR(-1.0f);
    EXPECT_EQ(p.r, 0.0f);
}

class RopeShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        hand = GameObject::Create("Hand");
        hand->transform()->SetPosition(Vector3(0, 1.5f, 0));
        GameObject* g = GameObject::Create("Rope");
        line = g->AddComponent<LineRenderer>();
        rope = g->AddComponent<Rope>();
        rope->HookPlaceholder = hand->transform();
        // The hand is assigned before this first step, so the rope already has it when it first
        // updates.
        engine.Step(kFrame);
    }
    // Without a material or the property this gives -1, which fails the lower bound in the growth
    // check.
    float Progress() const { return rope->mat ? rope->mat->GetFloatOr("_Progress", -1.0f) : -1.0f; }
    // The line's positions are local to its own object, so the end is converted to world space.
    // The line needs at least one position.
    Vector3 End() const {
        return line->transform()->TransformPoint(line->GetPosition(line->positionCount() - 1));
    }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }

    Engine engine;
    GameObject* hand = nullptr;
    LineRenderer* line = nullptr;
    Rope* rope = nullptr;
};

TEST_F(RopeShotTest, GrowsStraightensAndStaysOnItsPoint) {
    EXPECT_FALSE(rope->RopeEnabled());
    const Vector3 point(0, 11.5f, 30.0f);
    // 0.3 s of growing, then 0.1 s of straightening: the shot is half grown at 0.15 s, half
    // straightened at 0.35 s and attached by 0.45 s.
    rope->ShootTarget(point, 0.3f, 0.1f, false);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_EQ(rope->state, Rope::State::increasing);
    Run(0.15f);
    EXPECT_GT(Progress(), 0.3f);
    EXPECT_LT(Progress(), 0.7f);
    Run(0.2f);  // 0.35 s: straightening
    EXPECT_EQ(rope->state, Rope::State::straightening);
    Run(0.1f);
    // Despite its name, this is the state in which the end is attached and held; the rope does not
    // shorten in it.
    ASSERT_EQ(rope->state, Rope::State::decreasing);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_LT(Distance(End(), point), 1e-3f);
    // The hand moves; the end stays on the point and the start follows the hand.
    hand->transform()->SetPosition(Vector3(4, 1.5f, 3));
    // The line's object moves with the hand, so the local end has to be worked out again for the
    // world end to stay put.
    Run(0.1f);
    EXPECT_LT(Distance(End(), point), 1e-3f);
    EXPECT_LT(Distance(line->transform()->position(), hand->transform()->position()), 1e-4f);
}

TEST_F(RopeShotTest, APointWithinOneUnitOfTheHandIsNotShot) {
    rope->ShootTarget(Vector3(0, 1.5f, 0.9f), 0.3f, 0.1f, false);
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeShotTest, AMissRetractsInATenthOfASecondWithoutAttaching) {
    rope->ShootFail(Vector3(0, 0, 1), 30.0f, 0.3f, 0.1f, false);
    bool attached = false;
    float retractStart = -1.0f, gone = -1.0f;
    // One second of frames covers the whole miss, about 0.5 s. The state is sampled after each
    // frame because a brief attachment would no longer show at the end.
    for (int i = 0; i < 60; ++i) {
        engine.Step(kFrame);
        const float now = static_cast<float>(Time::time());
        attached = attached || rope->state == Rope::State::decreasing;
        if (retractStart < 0.0f && rope->state == Rope::State::dragDecreasing) retractStart = now;
        if (gone < 0.0f && rope->state == Rope::State::disabled) gone = now;
    }
    EXPECT_FALSE(attached);
    ASSERT_GT(retractStart, 0.0f);
    ASSERT_GT(gone, 0.0f);
    // Both moments are seen only on frame boundaries, hence a tolerance of 2.5 frames, about 0.04
    // s.
    EXPECT_NEAR(gone - retractStart, 0.1f, 2.5f * kFrame);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeShotTest, TheEndFollowsAMovingTarget) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(0, 0, 15));
    rope->ShootMovingTarget(car->transform(), Vector3(0, 2, 0), 0.2f, 0.1f, false);
    Run(0.4f);
    ASSERT_EQ(rope->state, Rope::State::decreasing);
    // The jump from 3 to -5 must be followed within one step, so the end cannot lag or be
    // smoothed.
    for (float x : {3.0f, -5.0f}) {
        car->transform()->SetPosition(Vector3(x, 0, 18));
        engine.Step(kFrame);
        EXPECT_LT(Distance(End(), Vector3(x, 2, 18)), 1e-3f);
    }
    rope->Disable();
    EXPECT_FALSE(rope->RopeEnabled());
}

}  // namespace
