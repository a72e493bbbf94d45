// WheelCollider: a four-wheeled car at rest, driving, steering and braking; wheel order, poses and ground
// hits; wheels that skip the car's own colliders and stand on other bodies.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Plain handles to the parts of one car plus its controls: the rear pair drives, the front pair
// steers and all four brake. The controls write wheel fields, so each setting stays in force until
// it is changed.
struct Car {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    float speed() const { return Magnitude(body->velocity()); }
    // The torque is per wheel, so the car gets twice this value in total.
    void Motor(float torque) {
        wheels[2]->motorTorque = torque;
        wheels[3]->motorTorque = torque;
    }
    void Steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels) w->brakeTorque = torque;
    }
};

// A 1500 kg car: a body box above four wheels of 0.35 m at the corners of a 1.6 × 2.6 m rectangle.
Car BuildCar(const Vector3& position, const Quaternion& rotation = kQuatIdentity) {
    Car car;
    car.root = GameObject::Create("Car");
    car.root->transform()->SetPositionAndRotation(position, rotation);
    GameObject* shell = GameObject::Create("Shell", car.root);
    // With a height of 0.6 m centred 0.6 m up, the shell's underside is 0.3 m above the car's
    // origin. Several expected heights below build on that figure.
    shell->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    shell->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    const Vector3 corners[4] = {
        {-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
    // The creation order fixes the order in the hierarchy, which the wheel numbering follows.
    // Car::wheels has to keep the same order for its indices to match wheelIndex().
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(names[i], car.root);
        // The hardpoints sit at local y = 0, so the height of the root is also the height of the
        // suspension mounts.
        w->transform()->SetLocalPosition(corners[i]);
        car.wheels[i] = w->AddComponent<WheelCollider>();
        car.wheels[i]->radius = 0.35f;
        // Together with the radius this lets a wheel reach 0.65 m below its hardpoint. A car
        // placed higher than that above a surface starts in the air.
        car.wheels[i]->suspensionDistance = 0.3f;
    }
    // One Rigidbody on the root carries the shell and all four wheels as a single body.
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->SetMass(1500.0f);
    return car;
}

class WheelTest : public PhysicsTest {
protected:
    void SetUp() override { Ground(0.0f, 200.0f); }
};

TEST_F(WheelTest, ACarAtRestStaysPutWithoutShakingAndFallsAsleep) {
    // At 0.8 m the wheels hang 0.15 m above the ground, so the car really drops before it settles.
    Car car = BuildCar({0.0f, 0.8f, 0.0f});
    Run(2.0f);  // drops onto its springs and settles
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    const Vector3 settled = car.root->transform()->position();
    const Quaternion heading = car.root->transform()->rotation();
    // Hardpoints at the car's origin: wheel radius plus what is left of the suspension under the load.
    EXPECT_GT(settled.y, 0.35f);
    // The hardpoint height is 0.35 m with the suspension fully compressed and 0.65 m with it fully
    // extended. A settled car must lie strictly between the two.
    EXPECT_LT(settled.y, 0.35f + 0.3f);
    float fastest = 0.0f;
    // The speed is sampled after every frame because a car rocking about one spot would pass a
    // comparison of start and end positions alone.
    for (int i = 0; i < 500; ++i) {  // 10 s
        Run(kFrame);
        fastest = std::max(fastest, Magnitude(car.body->velocity()));
    }
    const Vector3 now = car.root->transform()->position();
    EXPECT_LT(Distance(now, settled), 0.01f) << "no drift";
    EXPECT_LT(Angle(heading, car.root->transform()->rotation()), 0.2f);
    EXPECT_LT(fastest, 0.05f) << "no shaking";
    EXPECT_TRUE(car.body->IsSleeping());
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded()) << "still standing while asleep";
}

TEST_F(WheelTest, WheelsAreNumberedInHierarchyOrder) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    // The numbers are read only after one frame has run with the car in place.
    Run(kFrame);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(car.wheels[i]->wheelIndex(), i);
    EXPECT_EQ(car.root->GetComponentsInChildren<WheelCollider>()[0], car.wheels[0]);
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAlongPlusZ) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    Run(1.0f);
    // 2 × 400 N·m on 0.35 m wheels is about 2290 N, or 1.5 m/s² for 1500 kg. Over 4 s that allows
    // roughly 12 m and 6 m/s, so the limits below leave room for losses.
    car.Motor(400.0f);
    Run(4.0f);
    const Vector3 p = car.root->transform()->position();
    EXPECT_GT(p.z, 5.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.1f) << "straight ahead";
    EXPECT_GT(car.body->velocity().z, 2.0f);
    // This includes the undriven front wheels, which only turn because the ground rolls them.
    for (WheelCollider* w : car.wheels) EXPECT_GT(w->rpm(), 30.0f) << "wheels roll forward";
    // The car's forward turns with it: a car facing +X drives along +X.
    Car turned = BuildCar({20.0f, 0.6f, 0.0f}, Euler(0.0f, 90.0f, 0.0f));
    // The first car keeps its torque and drives on along +Z near x = 0, well away from this one at
    // x = 20.
    turned.root->SetName("Turned");
    Run(1.0f);
    turned.Motor(400.0f);
    Run(3.0f);
    EXPECT_GT(turned.root->transform()->position().x, 23.0f);
}

TEST_F(WheelTest, NegativeTorqueReverses) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    Run(1.0f);
    car.Motor(-400.0f);
    Run(3.0f);
    EXPECT_LT(car.root->transform()->position().z, -2.0f);
    // A front wheel has no motor, so its negative rpm comes from the car rolling backwards.
    EXPECT_LT(car.wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelTest, APositiveSteerAngleTurnsRight) {
    Car right = BuildCar({0.0f, 0.6f, 0.0f});
    Car left = BuildCar({30.0f, 0.6f, 0.0f});
    Run(1.0f);
    // Two identical cars 30 m apart get mirrored steering, so a constant pull to one side would
    // fail one of the two sets of checks.
    for (Car* c : {&right, &left}) c->Motor(400.0f);
    right.Steer(20.0f);
    left.Steer(-20.0f);
    Run(4.0f);
    const Vector3 rightForward = right.root->transform()->forward();
    const Vector3 leftForward = left.root->transform()->forward();
    EXPECT_GT(right.root->transform()->position().x, 1.0f) << "moved to the +X side";
    // The X part of the forward vector is the sine of the heading for a level car, so 0.3 means a
    // turn of at least about 17 degrees.
    EXPECT_GT(rightForward.x, 0.3f) << "heading turned right";
    EXPECT_LT(left.root->transform()->position().x, 29.0f);
    EXPECT_LT(leftForward.x, -0.3f);
    EXPECT_GT(right.root->transform()->position().z, 3.0f);
}

TEST_F(WheelTest, ABrakedCarStopsAndStaysStopped) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    Run(1.0f);
    car.Motor(800.0f);
    Run(4.0f);
    // Stopping proves nothing unless the car was moving fast first.
    ASSERT_GT(car.speed(), 6.0f);
    car.Motor(0.0f);
    car.Brake(3000.0f);
    Run(3.0f);
    EXPECT_LT(car.speed(), 0.05f);
    const Vector3 stopped = car.root->transform()->position();
    // A held car must not creep, so another 3 s may move it by at most 2 cm.
    Run(3.0f);
    EXPECT_LT(Distance(stopped, car.root->transform()->position()), 0.02f);
    // Brake wins over the motor while both are set.
    car.Motor(800.0f);
    // The brakes are still set from before: 4 × 3000 N·m against 2 × 800 N·m of drive.
    Run(1.0f);
    EXPECT_LT(car.speed(), 0.05f);
}

TEST_F(WheelTest, AnUnbrakedCarCoastsAndSlowsDown) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    Run(1.0f);
    // Setting the velocity directly gives a known starting speed with no motor or brake torque
    // involved. Losing less than 2 m/s in 2 s means an average slowdown below 1 m/s².
    car.body->SetVelocity({0.0f, 0.0f, 10.0f});
    Run(2.0f);
    EXPECT_LT(car.speed(), 10.0f);
    EXPECT_GT(car.speed(), 8.0f) << "rolling resistance only";
}

TEST_F(WheelTest, PoseAndGroundHitDescribeTheWheelOnTheGround) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    car.wheels[0]->steerAngle = 30.0f;
    Run(2.0f);
    WheelCollider& w = *car.wheels[0];
    WheelHit hit;
    ASSERT_TRUE(w.GetGroundHit(hit));
    EXPECT_EQ(hit.collider, GameObject::Find("Ground")->GetComponent<Collider>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // 1500 × 9.81 / 4 is about 3679 N. The tolerance of 150 N allows for a slightly uneven split
    // between the axles.
    EXPECT_NEAR(hit.force, 1500.0f * 9.81f / 4.0f, 150.0f) << "a quarter of the weight";
    // The hit's forward direction includes the steer angle: sin 30° = 0.5 along X, although the
    // car itself faces +Z.
    EXPECT_NEAR(hit.forwardDir.x, std::sin(30.0f * Mathf::Deg2Rad), 0.02f) << "steered";
    Vector3 pos;
    Quaternion rot;
    // The pose is in world space and follows suspension and steering, so its height is that of the
    // wheel's centre, not of the hardpoint.
    w.GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.01f) << "the wheel centre one radius above the ground";
    EXPECT_NEAR(pos.x, -0.8f, 0.01f);
    EXPECT_NEAR((rot * kVec3Forward).x, 0.5f, 0.01f);
    // A wheel that carries load must have its spring pushed in.
    EXPECT_GT(w.compression(), 0.0f);
}

TEST_F(WheelTest, WheelsSkipTheCarsOwnCollidersAndTriggers) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    // A solid skirt and a trigger zone below the wheels' hardpoints, crossed by every wheel ray.
    GameObject* skirt = GameObject::Create("Skirt", car.root);
    skirt->transform()->SetLocalPosition({0.0f, -0.15f, 0.0f});
    // The skirt spans 2 × 3 m, so all four wheels at ±0.8 and ±1.3 are above it. A wheel that took
    // it for ground would find support just 0.125 m below its hardpoint and hold the car up
    // wrongly.
    skirt->AddComponent<BoxCollider>()->SetSize({2.0f, 0.05f, 3.0f});
    GameObject* zone = GameObject::Create("Zone", car.root);
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({3.0f, 0.4f, 4.0f});
    zoneBox->SetIsTrigger(true);
    // An identical car without the extra colliders supplies the expected ride height, so no spring
    // figures are needed here.
    Car plain = BuildCar({10.0f, 0.6f, 0.0f});
    Run(3.0f);
    EXPECT_NEAR(car.root->transform()->position().y, plain.root->transform()->position().y, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
}

TEST_F(WheelTest, WheelsStandOnOtherBodiesAndLoadThem) {
    GameObject* plank = DynamicBox("Plank", {0.0f, 0.1f, 0.0f}, {4.0f, 0.2f, 5.0f}, 300.0f);
    // The plank's top is at y = 0.2, so this car starts 0.2 m higher than the reference and both
    // begin at the same height above their surface.
    Car car = BuildCar({0.0f, 0.8f, 0.0f});
    Car reference = BuildCar({10.0f, 0.6f, 0.0f});
    Run(3.0f);
    EXPECT_NEAR(plank->transform()->position().y, 0.1f, 0.02f) << "the plank is not pushed into the ground";
    EXPECT_NEAR(car.root->transform()->position().y - reference.root->transform()->position().y, 0.2f, 0.02f)
        << "the car stands on the plank's top";
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    // The ground lies within reach under the plank, but the nearer surface has to be the one
    // reported.
    EXPECT_EQ(hit.collider->name(), "Plank");
}

TEST_F(WheelTest, WheelLayersFollowTheCollisionMatrix) {
    constexpr int kVehicle = 9;
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    // Only the wheel objects change layer. The shell keeps its own, so it still collides with the
    // ground and stops the fall.
    for (WheelCollider* w : car.wheels) w->gameObject()->SetLayer(kVehicle);
    Physics::IgnoreLayerCollision(0, kVehicle);
    Run(0.5f);
    for (WheelCollider* w : car.wheels) EXPECT_FALSE(w->isGrounded());
    // With nothing holding the wheels, the origin can sink below ground level until the shell's
    // underside, 0.3 m above it, touches down.
    EXPECT_LT(car.root->transform()->position().y, 0.45f) << "drops until its shell lands";
}

TEST_F(WheelTest, WheelsFindNoGripOnWaterAndTheCarSettlesOnItsShell) {
    // A pool on the Water layer, its surface 1.5 m above the ground: the body lands on it.
    StaticBox("Pool", {20.0f, 0.75f, 0.0f}, {10.0f, 1.5f, 10.0f}, kWaterLayer);
    // The wheels reach down to 1.55 m from here, just above the surface at 1.5 m, so they have the
    // chance to catch it as the car falls.
    Car swimmer = BuildCar({20.0f, 2.2f, 0.0f});
    // The second car stands on ordinary ground and shows that the wheels do find grip there under
    // the same settings.
    Car driver = BuildCar({0.0f, 0.6f, 0.0f});
    Run(2.0f);
    for (WheelCollider* w : swimmer.wheels) EXPECT_FALSE(w->isGrounded());
    for (WheelCollider* w : driver.wheels) EXPECT_TRUE(w->isGrounded());
    // The shell's bottom (0.3 m above the origin) rests on the water's top.
    EXPECT_NEAR(swimmer.root->transform()->position().y, 1.2f, 0.05f);
}

TEST_F(WheelTest, SettingsAndStateAreReadableByName) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    // The arguments are the speed threshold, the substeps below it and the substeps above it.
    car.wheels[0]->ConfigureVehicleSubsteps(5.0f, 12, 15);
    EXPECT_EQ(car.wheels[0]->substepsBelowThreshold(), 12);
    EXPECT_EQ(car.wheels[0]->substepsAboveThreshold(), 15);
    const Value wheel = Value::FromObject(car.wheels[2]);
    ASSERT_TRUE(Registry::Set(wheel, "motorTorque", Value::Float(500.0)));
    // The other rear wheel gets the same torque through the field, so the drive is even on both
    // sides.
    car.wheels[3]->motorTorque = 500.0f;
    Run(2.0f);
    EXPECT_GT(Registry::Get(wheel, "rpm")->AsFloat(), 10.0);
    EXPECT_TRUE(Registry::Get(wheel, "isGrounded")->AsBool());
    const auto spring = Registry::Get(wheel, "suspensionSpring");
    ASSERT_TRUE(spring.has_value());
    // The spring comes back as a value whose own fields can be read by name. BuildCar leaves it
    // alone, so 35000 is the default.
    EXPECT_FLOAT_EQ(Registry::Get(*spring, "spring")->AsFloat(), 35000.0f);
}

TEST_F(WheelTest, DisablingAWheelTakesItOutOfTheVehicle) {
    Car car = BuildCar({0.0f, 0.6f, 0.0f});
    Run(1.0f);
    car.wheels[1]->SetEnabled(false);
    Run(kFrame);
    EXPECT_EQ(car.wheels[1]->wheelIndex(), -1);
    // wheelIndex() counts enabled wheels only, while the positions in car.wheels stay fixed. From
    // here on the two no longer match for the rear wheels.
    EXPECT_EQ(car.wheels[2]->wheelIndex(), 1) << "the others close up, still in hierarchy order";
    Run(2.0f);
    // The dot product of the two up vectors is the cosine of the tilt, so 0.999 asks for a lean of
    // more than about 2.6 degrees.
    EXPECT_LT(Dot(car.root->transform()->up(), kVec3Up), 0.999f) << "the unsupported corner sags";
}

}  // namespace
}  // namespace physics_test
