// SteerHelperCustom: a vehicle falling from higher than its ray has its rotation frozen from the first step
// without ground below until it is back within 10 m; its own body is never ground; the grace routine marks
// a long airborne spell grounded once after Threshold seconds.
#include "game/player/steer_helper_custom.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/vehicles/vehicle_fixture.h"

namespace {

using namespace engine;

class SteerHelperTest : public vehicles_test::VehicleFixture {
protected:
    SteerHelperCustom* Vehicle(const Vector3& at, bool gravity = true) {
        GameObject* g = GameObject::Create("Car");
        g->SetLayer(9);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 4));  // the ray starts inside it
        body = g->AddComponent<Rigidbody>();
        body->SetMass(1200.0f);
        body->SetUseGravity(gravity);
        return g->AddComponent<SteerHelperCustom>();
    }
    bool Frozen() const { return HasFlag(body->constraints(), RigidbodyConstraints::FreezeRotation); }
    Rigidbody* body = nullptr;
};

TEST_F(SteerHelperTest, FrozenFromTheFirstStepOffTheGroundUntilBackWithinTheRay) {
    SteerHelperCustom* helper = Vehicle(Vector3(0, 30, 0));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(helper->rb.get(), body);
    bool sawFrozenHigh = false;
    Run(4.0f, [&] {
        const float height = body->position().y;
        if (height > 10.05f) {
            EXPECT_TRUE(Frozen()) << "at " << height << " m";
            EXPECT_FALSE(helper->GetGrounded());
            sawFrozenHigh = true;
        } else if (height < 9.5f) {  // (the ray was cast before the last step moved it)
            EXPECT_FALSE(Frozen()) << "at " << height << " m";
            EXPECT_TRUE(helper->GetGrounded());
        }
    });
    EXPECT_TRUE(sawFrozenHigh);
    EXPECT_LT(body->position().y, 1.0f);  // landed
}

TEST_F(SteerHelperTest, ItsOwnBodyBelowTheOriginIsNotGround) {
    SteerHelperCustom* helper = Vehicle(Vector3(0, 40, 0), false);
    body->GetComponent<BoxCollider>()->SetCenter(Vector3(0, -1.5f, 0));  // the origin sits above the hull
    Run(0.5f);
    EXPECT_FALSE(helper->GetGrounded());
    EXPECT_TRUE(Frozen());
}

TEST_F(SteerHelperTest, AnOriginSunkIntoTheRoadStillFindsTheRoad) {
    // A driven vehicle's origin sits on the road surface, a little into it as the springs compress.
    SteerHelperCustom* helper = Vehicle(Vector3(0, -0.05f, 0), false);
    body->GetComponent<BoxCollider>()->SetCenter(Vector3(0, 0.8f, 0));
    Run(0.5f);
    EXPECT_TRUE(helper->GetGrounded());
    EXPECT_FALSE(Frozen());
}

TEST_F(SteerHelperTest, OtherConstraintsAreKeptWhileFreezingAndThawing) {
    Vehicle(Vector3(0, 30, 0));
    body->SetConstraints(RigidbodyConstraints::FreezePositionX);
    Run(0.1f);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(HasFlag(body->constraints(), RigidbodyConstraints::FreezePositionX));
    Run(4.0f);
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionX);
}

TEST_F(SteerHelperTest, GraceMarksALongSpellGroundedOnceAfterThresholdSeconds) {
    SteerHelperCustom* helper = Vehicle(Vector3(0, 50, 0), false);  // hovering high above the ground
    int groundedFrames = 0;
    float firstGrounded = -1.0f, t = 0.0f;
    Run(12.0f, [&] {
        t += 1.0f / 60.0f;
        if (t > 0.5f && helper->onGround) {  // (true by default until the first step)
            if (firstGrounded < 0.0f) firstGrounded = t;
            ++groundedFrames;
        }
    });
    EXPECT_NEAR(firstGrounded, 5.0f, 0.1f);
    EXPECT_LE(groundedFrames, 2);  // the next physics step reads the ray again
    EXPECT_TRUE(Frozen());
}

}  // namespace
