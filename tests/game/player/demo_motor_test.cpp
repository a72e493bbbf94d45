// DemoMotor: the body reaches the walking velocity along its direction; with gravity the fall is left alone.
#include "game/player/demo_motor.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "packages/vehicles/vehicle_fixture.h"

namespace {

using namespace engine;

// A droid with a sphere and a rigidbody hangs in the air while the motor drives it, and the tests
// read the body's velocity after half a second. Walker() has to run first, because body is null
// until then.
class DemoMotorTest : public vehicles_test::VehicleFixture {
protected:
    DemoMotor* Walker(bool gravity) {
        GameObject* g = GameObject::Create("Droid");
        // Starting 30 m up leaves room to fall: half a second of free fall covers only a little
        // over 1 m.
        g->transform()->SetPosition(Vector3(0, 30, 0));
        g->AddComponent<SphereCollider>();
        body = g->AddComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        auto* motor = g->AddComponent<DemoMotor>();
        motor->movementDirection = Normalized(Vector3(1, 0, 1));
        return motor;
    }
    Rigidbody* body = nullptr;
};

TEST_F(DemoMotorTest, ReachesTheWalkingVelocityAndLeavesTheFallToGravity) {
    Walker(true);
    Run(0.5f);
    const Vector3 v = body->velocity();
    EXPECT_NEAR(Magnitude(Vector3(v.x, 0, v.z)), 5.0f, 0.05f);
    // The direction is the normalized (1, 0, 1), so x and z each carry about 3.54 of the 5 m/s.
    EXPECT_NEAR(v.x, v.z, 1e-3f);
    EXPECT_LT(v.y, -4.0f);  // still falling
}

TEST_F(DemoMotorTest, WithoutGravityTheVerticalIsHeldToo) {
    DemoMotor* motor = Walker(false);
    // Nothing pulls the body down here, so the zero vertical speed expected below has to come from
    // the motor.
    body->SetVelocity(Vector3(0, 3, 0));
    motor->movementDirection = Vector3(0, 0, 1);
    Run(0.5f);
    EXPECT_NEAR(Distance(body->velocity(), Vector3(0, 0, 5)), 0.0f, 0.05f);
}

TEST_F(DemoMotorTest, WithoutABodyItSaysSo) {
    GameObject::Create("Bare")->AddComponent<DemoMotor>();
    Run(0.1f);
    EXPECT_TRUE(log.HasError("DemoMotor on 'Bare': needs a Rigidbody"));
}

}  // namespace
