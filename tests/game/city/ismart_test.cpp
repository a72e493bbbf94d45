// The chase car's driver: patrol and chase set-ups by the distance to the target, the aim point beside the
// target by the police formation's offset, the steering limit, the automatic gearbox's thresholds and shift
// delays, braking at a blocked centre probe with the brake lights on, and the stuck counter that makes a
// blocked car back off and starts again.
#include <gtest/gtest.h>

#include "city_test_support.h"
#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/city/i_chase_spawn_offset.h"
#include "game/city/ismart.h"
#include "support/test_support.h"

namespace city_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The police response as the drivers see it: a fixed offset.
class FakeFormation : public engine::Component, public IChaseSpawnOffset {
public:
    float offset = 0;
    void Awake() override { Publish(this, this); }
    void OnDestroy() override { Withdraw(this); }
    float GetSpawnOffset() override { return offset; }
};

}  // namespace
}  // namespace city_test

REFLECT(city_test::FakeFormation, FIELD(offset))

namespace city_test {
namespace {

class ChaseCarTest : public ::testing::Test {
protected:
    ChaseCarTest() {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(13);
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400, 1, 400));
    }
    // A four-wheeled car at `at` facing +Z: body on the "Vehicle" layer, wheels front left, front right,
    // rear left, rear right; the probes skip the ground.
    ISMART* Car(const Vector3& at, ISMART::CType type) {
        GameObject* root = GameObject::Create("ChaseCar");
        root->SetLayer(9);
        root->transform()->SetPosition(at);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(1200);
        body->SetCenterOfMass(Vector3(0, 0.35f, 0));
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(1.8f, 1.2f, 4.2f));
        box->SetCenter(Vector3(0, 0.95f, 0));
        for (int k = 0; k < 4; ++k) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(k), root);
            w->SetLayer(9);
            w->transform()->SetLocalPosition(Vector3(k % 2 ? 0.8f : -0.8f, 0.44f, k < 2 ? 1.3f : -1.3f));
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->radius = 0.34f;
            wheel->suspensionDistance = 0.2f;
            wheel->suspensionSpring.spring = 30000;
            wheel->suspensionSpring.damper = 3600;
        }
        auto* driver = root->AddComponent<ISMART>();
        driver->CarType = type;
        driver->HitLayer = ~((1 << 2) | (1 << 13));
        driver->BrakeLights = GameObject::Create("BrakeLights", root);
        driver->policeAddons.PoliceLights = GameObject::Create("LightBar", root);
        return driver;
    }
    GameObject* Target(const Vector3& at) {
        GameObject* g = GameObject::Create("ChasePoint");
        g->transform()->SetPosition(at);
        return g;
    }
    GameObject* Wall(const Vector3& at) {
        GameObject* g = GameObject::Create("Wall");
        g->transform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 4, 1));
        return g;
    }
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(ChaseCarTest, APoliceCarPatrolsAtThirtyMetresAndChasesAtTwenty) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Police);
    GameObject* target = Target(Vector3(0, 0, 30));
    car->policeAddons.Target = target;
    engine.Step(kFrame);
    EXPECT_TRUE(car->initialized);
    EXPECT_EQ(car->driveType, ISMART::WDriveType::FrontWheelDrive);
    engine.RunFor(0.1f, kFrame);
    EXPECT_NEAR(car->policeAddons.EnemyRange, 30.0f, 0.5f);
    EXPECT_FALSE(car->policeAddons.Chase);
    EXPECT_EQ(car->tmptorque, 350.0f);
    EXPECT_EQ(car->brakeTorque, 5000.0f);
    EXPECT_EQ(car->rayMod, ISMART::Rays::No);
    EXPECT_FALSE(car->policeAddons.PoliceLights->activeSelf());
    EXPECT_EQ(car->maxSpeed, car->customMaxSpeed);

    target->transform()->SetPosition(car->transform()->position() + Vector3(0, 0, 20));
    engine.RunFor(0.05f, kFrame);
    EXPECT_TRUE(car->policeAddons.Chase);
    EXPECT_EQ(car->tmptorque, 1000.0f);
    EXPECT_EQ(car->brakeTorque, 10000.0f);
    EXPECT_EQ(car->rayMod, ISMART::Rays::Yes);
    EXPECT_TRUE(car->policeAddons.PoliceLights->activeSelf());

    // Parked far away, it keeps its set-up.
    car->Parking = true;
    target->transform()->SetPosition(car->transform()->position() + Vector3(0, 0, 60));
    engine.RunFor(0.05f, kFrame);
    EXPECT_TRUE(car->policeAddons.Chase);
}

TEST_F(ChaseCarTest, TheAimPointLiesBesideTheTargetByTheFormationOffsetAndTheSteeringIsLimited) {
    struct Case {
        float offset;
        Vector3 target;
        float angle;
    };
    const Case cases[] = {{0, {0, 0, 30}, 0},    // no police car active: at the target
                          {7, {0, 0, 30}, 7},    // two police cars: 2 + 5 along world x (and z)
                          {6, {-3, 0, 30}, 3},   // one car
                          {0, {100, 0, 0}, 45},  // far to the right: the limit
                          {0, {-100, 0, 5}, -45}};
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Custom);
    car->gameObject()->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* formation = GameObject::Create("Police")->AddComponent<FakeFormation>();
    GameObject* target = Target(Vector3(0));
    car->policeAddons.Target = target;
    engine.Step(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        formation->offset = c.offset;
        target->transform()->SetPosition(c.target);
        car->FixedUpdate();
        EXPECT_NEAR(car->angle, c.angle, 0.01f);
    }
    engine::Destroy(formation->gameObject());
    engine.Step(kFrame);
    target->transform()->SetPosition(Vector3(0, 0, 30));
    car->FixedUpdate();
    EXPECT_NEAR(car->angle, 0.0f, 0.01f);  // no publisher: no offset
}

TEST_F(ChaseCarTest, TheGearboxShiftsUpAboveTheTorqueDependentThreshold) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Custom);
    engine.Step(kFrame);
    EXPECT_NEAR(car->power.Evaluate(350), 4781.25f, 1e-3f);
    EXPECT_NEAR(car->power.Evaluate(1000), 4375.0f, 1e-3f);
    EXPECT_EQ(car->power.Evaluate(9000), 0.0f);
    struct Case {
        float torque, motorRpm, speed;
        bool brake;
        bool shifts;
    };
    const Case cases[] = {{350, 7281.0f, 50, false, false},  {350, 7282.0f, 50, false, true},
                          {1000, 6874.0f, 50, false, false}, {1000, 6876.0f, 50, false, true},
                          {1000, 9000.0f, 9, false, false},   // not above 10 km/h
                          {1000, 9000.0f, 50, true, false}};  // braking
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.torque << " " << c.motorRpm);
        car->currentGear = 2;
        car->shiftDelay = 0;
        car->torque = c.torque;
        car->MotorRPM = c.motorRpm;
        car->Speed = c.speed;
        car->Brake = c.brake;
        car->FixedUpdate();
        EXPECT_EQ(car->currentGear, c.shifts ? 3 : 2);
    }
}

TEST_F(ChaseCarTest, GearsStayBetweenFirstAndLastAndShiftsWaitTheirDelay) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Custom);
    car->gameObject()->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine.Step(kFrame);
    // The automatic gearbox never goes below first.
    car->currentGear = 1;
    car->MotorRPM = 100;
    car->Speed = 0;
    car->FixedUpdate();
    EXPECT_EQ(car->currentGear, 1);
    // At the last gear a shift up does nothing.
    car->currentGear = static_cast<int>(car->gears.size()) - 1;
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 5);
    // After a shift up the next request within a second is ignored; after a shift down the next is
    // accepted 0.1 s later (the manual gearbox, so that the automatic one keeps out of it).
    car->automaticGear = false;
    car->currentGear = 2;
    car->shiftDelay = 0;
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 3);
    EXPECT_EQ(car->shiftTime, 1.5f);
    engine.RunFor(0.5f, kFrame);
    car->ShiftDown();
    EXPECT_EQ(car->currentGear, 3);
    engine.RunFor(0.6f, kFrame);
    car->ShiftDown();
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_EQ(car->shiftTime, 2.0f);
    car->ShiftDown();
    EXPECT_EQ(car->currentGear, 2);
    engine.RunFor(0.12f, kFrame);
    car->ShiftDown();
    EXPECT_EQ(car->currentGear, 1);
}

TEST_F(ChaseCarTest, AManualGearboxGoesThroughNeutral) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Custom);
    car->automaticGear = false;
    engine.Step(kFrame);
    car->currentGear = 0;
    car->NeutralGear = true;
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_FALSE(car->NeutralGear);
    engine.RunFor(1.1f, kFrame);
    car->ShiftDown();  // first, not in neutral: back to gear 0 in neutral
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_TRUE(car->NeutralGear);
}

TEST_F(ChaseCarTest, ABlockedCarBrakesAtOnceAndBacksOffAfterTwoHundredFiftyFrames) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Custom);
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // held against the wall
    Wall(Vector3(0, 1, 4.5f));
    engine.Step(kFrame);  // start-up and the first blocked frame
    EXPECT_TRUE(car->Brake);
    EXPECT_TRUE(car->RayC);
    EXPECT_TRUE(car->BrakeLights->activeSelf());
    EXPECT_EQ(car->m_Wheels[0]->brakeTorque, car->brakeTorque);
    EXPECT_EQ(car->stack, 4);                           // one count per wheel pass
    for (int f = 1; f < 249; ++f) engine.Step(kFrame);  // 249 frames
    EXPECT_EQ(car->stack, 996);
    EXPECT_EQ(car->torque, car->tmptorque);
    engine.Step(kFrame);  // the 250th blocked frame
    EXPECT_EQ(car->stack, 1000);
    EXPECT_EQ(car->torque, -1500.0f);
    EXPECT_FALSE(car->Brake);
    // Backing off until the counter reaches 1500, then it starts again.
    for (int f = 0; f < 124; ++f) engine.Step(kFrame);
    EXPECT_GE(car->stack, 1000);
    engine.Step(kFrame);
    EXPECT_LT(car->stack, 8);
}

TEST_F(ChaseCarTest, EachProbeIsCastOnceAFrameWhateverTheWheelsAndItsResultServesEveryWheelPass) {
    // Chasing, with a wall ahead to the right: the centre probe is clear, the right side probes see the wall
    // and every wheel pass brakes or swerves by that one look.
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Police);
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    car->policeAddons.Target = Target(Vector3(0, 0, 10));
    GameObject* wall = Wall(Vector3(4.5f, 1, 6.5f));
    wall->transform()->SetRotation(engine::Euler(0, 90, 0));
    engine.RunFor(0.1f, kFrame);
    ASSERT_EQ(car->rayMod, ISMART::Rays::Yes);
    engine.Step(kFrame);
    EXPECT_EQ(car->probesLastFrame(), 5);  // one centre and four side probes, not five per wheel
    EXPECT_FALSE(car->RayC);
    EXPECT_TRUE(car->RayRN || car->RayRF);
    EXPECT_FALSE(car->RayLN || car->RayLF);
    EXPECT_LT(car->m_Wheels[0]->steerAngle, 0.0f);  // away from the wall, to the left
    EXPECT_EQ(car->stack, 0);

    // Patrolling, only the centre probe looks; blocked, it still counts once per wheel pass.
    ISMART* patrol = Car(Vector3(30, 0.1f, 0), ISMART::CType::Custom);
    patrol->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Wall(Vector3(30, 1, 4.5f));
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(patrol->probesLastFrame(), 1);
    EXPECT_EQ(patrol->stack, 8);
}

TEST_F(ChaseCarTest, TheStuckCounterIsNotResetWhenTheWayClears) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Custom);
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* wall = Wall(Vector3(0, 1, 4.5f));
    for (int f = 0; f < 10; ++f) engine.Step(kFrame);
    EXPECT_EQ(car->stack, 40);
    engine::Destroy(wall);
    engine.Step(kFrame);  // the wall goes at the end of this frame
    const int kept = car->stack;
    engine.RunFor(0.5f, kFrame);
    EXPECT_FALSE(car->RayC);
    EXPECT_FALSE(car->Brake);
    EXPECT_FALSE(car->BrakeLights->activeSelf());
    EXPECT_EQ(car->stack, kept);
}

TEST_F(ChaseCarTest, ThePoliceCarDrivesUpToItsTarget) {
    ISMART* car = Car(Vector3(0, 0.1f, 0), ISMART::CType::Police);
    car->policeAddons.Target = Target(Vector3(20, 0, 60));
    engine.Step(kFrame);
    const float start = engine::Distance(car->transform()->position(), Vector3(20, 0, 60));
    engine.RunFor(8.0f, kFrame);
    EXPECT_LT(car->policeAddons.EnemyRange, start - 20.0f);
    EXPECT_GT(car->Speed, 5.0f);
    // Each wheel carries a tyre that follows it.
    EXPECT_EQ(car->m_Wheels[0]->transform()->childCount(), 1);
}

}  // namespace
}  // namespace city_test
