// The car and the bike on real wheels: acceleration to a held top speed, steering direction, braking to a
// stop and reversing, the boost, the bike staying upright at rest and leaning into turns, staying on the
// wheels through hard turns and jumps, and the player's controls merging with inputs set by game code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using pkg::VehicleController;

class DrivingTest : public VehicleFixture {
protected:
    VehicleController* Spawn(const pkg::VehicleDef& def, const Vector3& at = Vector3(0, 0.05f, 0),
                             float heading = 0.0f) {
        GameObject* g = def.type == pkg::VehicleType::Bike
                            ? Instantiate(pkg::MakeBikePrefab(def), at, Euler(0, heading, 0))
                            : Instantiate(pkg::MakeCarPrefab(def), at, Euler(0, heading, 0));
        return g->GetComponent<VehicleController>();
    }
    static pkg::VehicleDef Quiet(pkg::VehicleDef def) {
        def.engineSound = false;
        return def;
    }
    // Full throttle until `kmh` is reached (or `limit` seconds pass); returns the seconds it took.
    float AccelerateTo(VehicleController* v, float kmh, float limit = 30.0f) {
        v->gasInput = 1.0f;
        float t = 0.0f;
        while (v->speed() < kmh && t < limit) {
            engine.Step(1.0f / 60.0f);
            t += 1.0f / 60.0f;
        }
        return t;
    }
};

TEST_F(DrivingTest, CarAcceleratesToItsTopSpeedAndHoldsItWithoutCreepingPast) {
    VehicleController* car = Spawn(Quiet(pkg::DefaultCarDef()));
    Run(0.5f);  // settle on the springs
    const float to100 = AccelerateTo(car, 100.0f);
    EXPECT_LT(to100, 7.0f) << "0-100 km/h";
    EXPECT_GT(to100, 2.5f) << "0-100 km/h";
    Run(20.0f);
    const float top = car->speed();
    EXPECT_GT(top, car->maxSpeed * 0.96f);
    float low = top, high = top;
    Run(6.0f, [&] {
        low = std::min(low, car->speed());
        high = std::max(high, car->speed());
    });
    EXPECT_LT(high, car->maxSpeed * 1.01f) << "top speed is a ceiling";
    EXPECT_LT(high - low, car->maxSpeed * 0.01f) << "held, not hunting";
    // Straight and on its wheels all along.
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 1.0f);
    EXPECT_GT(car->transform()->up().y, 0.99f);
    EXPECT_EQ(car->groundedWheels(), 4);
}

TEST_F(DrivingTest, PositiveSteerTurnsRightAndNegativeLeftForCarAndBike) {
    struct Case {
        pkg::VehicleDef def;
        float steer;
        float turnSign;  // of the heading change: + right (towards +X)
    };
    const Case cases[] = {{pkg::DefaultCarDef(), 1.0f, 1.0f},
                          {pkg::DefaultCarDef(), -1.0f, -1.0f},
                          {pkg::DefaultCarDef(), 0.3f, 1.0f},
                          {pkg::DefaultBikeDef(), 0.5f, 1.0f},
                          {pkg::DefaultBikeDef(), -0.5f, -1.0f}};
    int lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.def.name) + " steer " + std::to_string(c.steer));
        VehicleController* v = Spawn(Quiet(c.def), Vector3(lane * 60.0f, 0.05f, 0));
        ++lane;
        Run(0.5f);
        AccelerateTo(v, 40.0f);
        const float before = HeadingOf(*v->transform());
        v->gasInput = 0.4f;
        v->steerInput = c.steer;
        Run(1.5f);
        const float turned = Mathf::DeltaAngle(before, HeadingOf(*v->transform()));
        EXPECT_GT(turned * c.turnSign, 10.0f);
        EXPECT_GT(v->steerAngle() * c.turnSign, 0.0f);
        Destroy(v->gameObject());
        Run(0.1f);
    }
}

TEST_F(DrivingTest, BrakingStopsTheCarAndHoldingTheBrakeThenReverses) {
    VehicleController* car = Spawn(Quiet(pkg::DefaultCarDef()));
    Run(0.5f);
    AccelerateTo(car, 100.0f);
    car->gasInput = 0.0f;
    car->brakeInput = 1.0f;
    const float startZ = car->transform()->position().z;
    float t = 0.0f;
    while (car->forwardSpeed() > 0.3f && t < 10.0f) {
        engine.Step(1.0f / 60.0f);
        t += 1.0f / 60.0f;
    }
    const float distance = car->transform()->position().z - startZ;
    EXPECT_LT(t, 4.0f) << "stopping time from 100 km/h";
    EXPECT_LT(distance, 50.0f) << "stopping distance from 100 km/h";
    EXPECT_GT(distance, 28.0f) << "brakes are not a wall";
    // Still on the brake at a standstill: it backs up, no faster than its reverse speed.
    Run(6.0f);
    EXPECT_TRUE(car->reversing());
    EXPECT_LT(car->forwardSpeed(), -3.0f);
    EXPECT_LT(car->speed(), car->reverseSpeed * 1.02f);
    // Gas while rolling backwards brakes first, then drives forwards.
    car->brakeInput = 0.0f;
    car->gasInput = 1.0f;
    Run(4.0f);
    EXPECT_FALSE(car->reversing());
    EXPECT_GT(car->forwardSpeed(), 3.0f);
    // Brake to a stop and let go of everything: it stays where it stopped.
    car->gasInput = 0.0f;
    car->brakeInput = 1.0f;
    Run(0.1f);
    while (car->forwardSpeed() > 0.2f) engine.Step(1.0f / 60.0f);
    car->brakeInput = 0.0f;
    Run(0.5f);
    const Vector3 parked = car->transform()->position();
    Run(3.0f);
    EXPECT_LT(Distance(parked, car->transform()->position()), 0.1f);
}

TEST_F(DrivingTest, BoostRaisesBoostInputAboveOneAndTheTopSpeedUntilTheTankIsEmpty) {
    VehicleController* plain = Spawn(Quiet(pkg::DefaultCarDef()), Vector3(-30, 0.05f, 0));
    VehicleController* boosted = Spawn(Quiet(pkg::DefaultCarDef()), Vector3(30, 0.05f, 0));
    boosted->boostCapacity = boosted->boostTank = 40.0f;
    Run(0.5f);
    plain->gasInput = boosted->gasInput = 1.0f;
    boosted->boost = true;
    float peakInput = 1.0f;
    Run(30.0f, [&] { peakInput = std::max(peakInput, boosted->boostInput()); });
    EXPECT_FLOAT_EQ(plain->boostInput(), 1.0f);
    EXPECT_FLOAT_EQ(peakInput, boosted->boostMultiplier);
    EXPECT_GT(boosted->boostInput(), 1.0f);
    EXPECT_GT(boosted->speed(), plain->speed() * 1.12f);
    EXPECT_GT(boosted->speed(), boosted->maxSpeed * 1.12f);
    EXPECT_LT(boosted->speed(), boosted->maxSpeed * boosted->boostTopSpeedFactor * 1.01f);
    // The tank runs dry with the boost still held: no more boost (not even a sip of what recharges) until it
    // is let go, and the speed comes back down to the plain top speed.
    Run(14.0f);
    EXPECT_FLOAT_EQ(boosted->boostInput(), 1.0f);
    EXPECT_GT(boosted->boostTank, 0.0f);  // recharging
    EXPECT_LT(boosted->speed(), boosted->maxSpeed * 1.02f);
    // Boost asks for the gas: without it nothing burns.
    boosted->RefillBoost();
    boosted->gasInput = 0.0f;
    Run(1.0f);
    EXPECT_FLOAT_EQ(boosted->boostInput(), 1.0f);
    EXPECT_FLOAT_EQ(boosted->boostTank, boosted->boostCapacity);
}

TEST_F(DrivingTest, BikeStandsUprightAtRestForTenSeconds) {
    VehicleController* bike = Spawn(Quiet(pkg::DefaultBikeDef()));
    float lowest = 1.0f;
    Run(10.0f, [&] { lowest = std::min(lowest, bike->transform()->up().y); });
    EXPECT_GT(lowest, 0.995f);
    EXPECT_EQ(bike->groundedWheels(), 2);
    EXPECT_NEAR(bike->leanAngle(), 0.0f, 0.5f);
    // A shove from the side does not tip it either.
    bike->GetComponent<Rigidbody>()->AddTorque(Vector3(0, 0, 300.0f), ForceMode::Impulse);
    Run(3.0f, [&] { lowest = std::min(lowest, bike->transform()->up().y); });
    EXPECT_GT(lowest, 0.9f);
    EXPECT_GT(bike->transform()->up().y, 0.995f);
}

TEST_F(DrivingTest, BikeLeansIntoAGentleTurnAndKeepsItsBodyUpright) {
    struct Case {
        float steer;
        float leanSign;
    };
    int lane = 0;
    for (const Case c : {Case{0.3f, 1.0f}, Case{-0.3f, -1.0f}}) {
        SCOPED_TRACE("steer " + std::to_string(c.steer));
        VehicleController* bike = Spawn(Quiet(pkg::DefaultBikeDef()), Vector3(lane++ * 200.0f, 0.05f, 0));
        Run(0.5f);
        AccelerateTo(bike, 50.0f);
        bike->gasInput = 0.35f;
        bike->steerInput = c.steer;
        float lowest = 1.0f, deepestLean = 0.0f;
        const float before = HeadingOf(*bike->transform());
        Run(12.0f, [&] {
            lowest = std::min(lowest, bike->transform()->up().y);
            deepestLean = std::max(deepestLean, bike->leanAngle() * c.leanSign);
        });
        EXPECT_GT(lowest, 0.98f) << "the body stays upright";
        EXPECT_GT(bike->leanAngle() * c.leanSign, 5.0f) << "the model leans into the turn";
        EXPECT_LE(deepestLean, bike->maxLeanAngle + 0.01f);
        EXPECT_NE(before, HeadingOf(*bike->transform()));
        EXPECT_EQ(bike->groundedWheels(), 2);
        // The model pivot shows the lean: its up leans the same way (right lean: up towards +X in its frame).
        const Vector3 modelUp = bike->transform()->InverseTransformDirection(bike->leanPivot->up());
        EXPECT_GT(modelUp.x * c.leanSign, 0.05f);
        Destroy(bike->gameObject());
        Run(0.1f);
    }
}

TEST_F(DrivingTest, CarStaysOnItsWheelsInAFullLockTurnAtSpeedAndOverAJump) {
    VehicleController* car = Spawn(Quiet(pkg::DefaultCarDef()));
    Run(0.5f);
    AccelerateTo(car, 110.0f);
    car->steerInput = 1.0f;
    float lowest = 1.0f;
    Run(6.0f, [&] { lowest = std::min(lowest, car->transform()->up().y); });
    EXPECT_GT(lowest, 0.85f) << "no roll-over in a full-lock turn at 110 km/h";

    // A 15 degree ramp taken at 120 km/h: it flies, and lands on its wheels.
    VehicleController* jumper = Spawn(Quiet(pkg::DefaultCarDef()), Vector3(800, 0.05f, 0));
    GameObject* ramp = Block(Vector3(800, 0.0f, 140.0f), Vector3(8, 1.0f, 16), "Ramp");
    ramp->transform()->SetRotation(Euler(-15.0f, 0, 0));
    Run(0.5f);
    AccelerateTo(jumper, 120.0f);
    bool flew = false;
    lowest = 1.0f;
    Run(8.0f, [&] {
        flew = flew || (jumper->groundedWheels() == 0 && jumper->transform()->position().y > 2.0f);
        lowest = std::min(lowest, jumper->transform()->up().y);
    });
    EXPECT_TRUE(flew);
    EXPECT_GT(lowest, 0.8f);
    EXPECT_EQ(jumper->groundedWheels(), 4);
}

TEST_F(DrivingTest, CarOnItsRoofIsPutBackOnItsWheels) {
    VehicleController* car = Spawn(Quiet(pkg::DefaultCarDef()), Vector3(0, 2.0f, 0));
    car->GetComponent<Rigidbody>()->SetRotation(Euler(0, 30, 180));
    Run(1.0f);
    EXPECT_LT(car->transform()->up().y, 0.0f);
    Run(4.0f);
    EXPECT_GT(car->transform()->up().y, 0.95f);
    EXPECT_NEAR(HeadingOf(*car->transform()), 30.0f, 5.0f);  // the heading it had on its roof
}

TEST_F(DrivingTest, PlayerControlsDriveWhileTouchedAndLeaveInputsSetByGameCodeAlone) {
    VehicleController* car = Spawn(Quiet(pkg::DefaultCarDef()));
    car->useInput = true;
    const int pad = Input::NewVirtualSource();
    Input::SetVirtualAxis("Vertical", 1.0f, pad);
    Input::SetVirtualAxis("Horizontal", -0.5f, pad);
    Input::SetVirtualButton("Boost", true, pad);
    Run(0.5f);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(car->steerInput, -0.5f);
    EXPECT_TRUE(car->boost);
    EXPECT_GT(car->boostInput(), 1.0f);
    // Let go: the inputs drop back.
    Input::ClearVirtual(pad);
    Run(0.1f);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
    EXPECT_FALSE(car->boost);
    // A HUD gas button writes the input directly; idle controls do not undo it.
    car->gasInput = 1.0f;
    Run(1.0f);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    EXPECT_GT(car->speed(), 10.0f);
    // Brake pedal from the keyboard side ("Vertical" negative) and the handbrake button.
    Input::SetVirtualAxis("Vertical", -1.0f, pad);
    Input::SetVirtualButton("Handbrake", true, pad);
    Run(0.1f);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
    Input::ClearVirtual(pad);
}

TEST_F(DrivingTest, ControlsOffHoldTheVehicleWhateverTheInputs) {
    VehicleController* car = Spawn(Quiet(pkg::DefaultCarDef()));
    Run(0.5f);
    AccelerateTo(car, 60.0f);
    car->canControl = false;
    Run(5.0f);
    EXPECT_LT(car->speed(), 1.0f);
    EXPECT_FLOAT_EQ(car->steerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);  // untouched, just ignored
}

}  // namespace
}  // namespace vehicles_test
