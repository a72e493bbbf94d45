// The motion and lifetime components: destroyAfter removes its object once its time is up; Vornel_Rotater
// turns by fixed steps per frame and stops for good at a "Finish" touch; PortalFX_AxisRotateByTime turns by
// degrees per second; RayHitComparer orders ray hits nearest first.
#include "game/combat/destroy_after.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "game/combat/portal_fx_axis_rotate_by_time.h"
#include "game/combat/ray_hit_comparer.h"
#include "game/combat/vornel_rotater.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives each motion component with frames of a chosen length and compares the resulting angle or
// lifetime with one worked out by hand. Every MotionTest case has an engine of its own, so game
// time and objects don't leak between them. Trigger touches are made by calling the handler
// directly with a collider. The hit comparer is plain code and is tested without an engine.
constexpr float kFrame = 1.0f / 60.0f;

class MotionTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(MotionTest, DestroyAfterCountsGameTime) {
    GameObject* g = GameObject::Create("Effect");
    g->AddComponent<destroyAfter>()->destroyTime = 1.0f;
    // The reference turns null once the object is destroyed, so it can be tested where the raw
    // pointer would dangle.
    engine::Ref<GameObject> alive(g);
    // The checks fall at 0.95 s and 1.05 s, three frames either side of the one second limit.
    engine.RunFor(0.95f, kFrame);
    EXPECT_TRUE(alive);
    engine.RunFor(0.1f, kFrame);
    EXPECT_FALSE(alive);
}

TEST_F(MotionTest, TheRotaterTurnsPerFrameUntilItTouchesTheFinish) {
    GameObject* g = GameObject::Create("Spinner");
    auto* spin = g->AddComponent<Vornel_Rotater>();
    spin->xspeed = 0.0f;
    spin->yspeed = 1.0f;
    spin->yRotate_speed = 2.0f;  // degrees a frame, whatever the frame's length
    engine.Step(kFrame);
    // A frame three times as long must add the same 2 degrees, giving 4 in total; a turn scaled by
    // time would give a different sum.
    engine.Step(kFrame * 3.0f);
    EXPECT_NEAR(g->transform()->eulerAngles().y, 4.0f, 1e-3f);

    GameObject* other = GameObject::Create("Plain");
    auto* otherBox = other->AddComponent<engine::BoxCollider>();
    spin->OnTriggerEnter(*otherBox);
    EXPECT_FALSE(spin->Stop_Rotation);
    GameObject* finish = GameObject::Create("Goal");
    finish->SetTag("Finish");
    spin->OnTriggerEnter(*finish->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(spin->Stop_Rotation);
    EXPECT_TRUE(log.Has("Hello: Goal"));
    // One more turning frame would bring the angle to 6 degrees.
    engine.Step(kFrame);
    EXPECT_NEAR(g->transform()->eulerAngles().y, 4.0f, 1e-3f);
}

TEST_F(MotionTest, TheAxisRotatorTurnsByDegreesPerSecond) {
    GameObject* g = GameObject::Create("Portal");
    g->AddComponent<PortalFX_AxisRotateByTime>()->RotateAxis = Vector3(0.0f, 30.0f, 0.0f);
    engine.RunFor(1.0f, kFrame);
    // Sixty frames of half a degree make 30; the tolerance of 0.6 allows for one frame more or
    // less.
    EXPECT_NEAR(g->transform()->eulerAngles().y, 30.0f, 0.6f);
}

TEST(RayHitComparerTest, OrdersHitsNearestFirst) {
    std::vector<engine::RaycastHit> hits(3);
    hits[0].distance = 7.0f;
    hits[1].distance = 2.0f;
    hits[2].distance = 4.5f;
    std::sort(hits.begin(), hits.end(), RayHitComparer());
    EXPECT_EQ(hits[0].distance, 2.0f);
    EXPECT_EQ(hits[2].distance, 7.0f);
    // The hits are sorted by now, so these compare 2 with 4.5, then 7 with 2, then 4.5 with
    // itself; std::sort relies on an equal pair not counting as less.
    const RayHitComparer compare;
    EXPECT_LT(compare.Compare(hits[0], hits[1]), 0);
    EXPECT_GT(compare.Compare(hits[2], hits[1]), 0);
    EXPECT_EQ(compare.Compare(hits[1], hits[1]), 0);
}

}  // namespace
