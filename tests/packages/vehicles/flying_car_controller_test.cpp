// The flying car: holding its height with no input, climbing and diving and then holding the new height,
// lifting off when started on the ground, never going below its minimum height over the ground, thrust to
// its top speed, boost, and a level attitude at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "packages/vehicles/flying_car_controller.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using pkg::FlyingCarController;

// Flies cars made from the default prefab and measures their height, speed and attitude, largely
// against the controller's own tuning fields. Each test spawns its cars, sets their public inputs
// and lets the fixture run time forward. Inputs stay as set until changed, so releasing a control
// means writing 0. Where a short dip or rise matters, the extremes are collected in Run's
// callback, since a reading at the end would miss it.
class FlyingCarTest : public VehicleFixture {
protected:
    FlyingCarController* Spawn(const Vector3& at) {
        pkg::FlyingCarDef def = pkg::DefaultFlyingCarDef();
        def.engineSound = false;
        return Instantiate(pkg::MakeFlyingCarPrefab(def), at, kQuatIdentity)
            ->GetComponent<FlyingCarController>();
    }
    float Height(FlyingCarController* car) const { return car->transform()->position().y; }
};

TEST_F(FlyingCarTest, HoldsItsHeightWithNoInput) {
    for (const float start : {6.0f, 25.0f}) {
        SCOPED_TRACE("start height " + std::to_string(start));
        // The first car is not destroyed before the second pass, so the start height also spreads
        // them out: x is 18 for one and 75 for the other.
        FlyingCarController* car = Spawn(Vector3(start * 3.0f, start, 0));
        float low = start, high = start;
        Run(10.0f, [&] {
            low = std::min(low, Height(car));
            high = std::max(high, Height(car));
        });
        // The band holds for the whole 10 s, so a dip that recovers fails too.
        EXPECT_GT(low, start - 0.15f);
        EXPECT_LT(high, start + 0.15f);
        EXPECT_LT(car->speed(), 0.5f);
        EXPECT_GT(car->transform()->up().y, 0.999f);
        EXPECT_FALSE(car->GetComponent<Rigidbody>()->useGravity());
    }
}

TEST_F(FlyingCarTest, ClimbsAndDivesWithInputAndHoldsTheHeightItIsLeftAt) {
    FlyingCarController* car = Spawn(Vector3(0, 10, 0));
    Run(1.0f);
    car->climbInput = 1.0f;
    Run(3.0f);
    // Three seconds at full climb speed would gain 3 * climbSpeed; 2.5 leaves half a second's
    // worth for getting up to speed.
    EXPECT_GT(Height(car), 10.0f + 2.5f * car->climbSpeed);
    car->climbInput = 0.0f;
    // Time to settle before the height is read, or the last of the climb would count as drift.
    Run(1.5f);
    const float held = Height(car);
    Run(5.0f);
    EXPECT_NEAR(Height(car), held, 0.2f);
    car->climbInput = -1.0f;
    Run(1.5f);
    // 1.5 s of diving has to lose more than one second's worth at diveSpeed.
    EXPECT_LT(Height(car), held - car->diveSpeed);
    car->climbInput = 0.0f;
    Run(1.5f);
    const float second = Height(car);
    Run(4.0f);
    EXPECT_NEAR(Height(car), second, 0.2f);
}

TEST_F(FlyingCarTest, LiftsOffTheGroundAndNeverDivesBelowItsMinimumHeight) {
    FlyingCarController* car = Spawn(Vector3(0, 0.5f, 0));
    // No input is given: the car rises to its hover height by itself.
    Run(4.0f);
    EXPECT_NEAR(car->heightAboveGround(), car->hoverHeight, 0.3f);
    car->climbInput = -1.0f;
    // Starts above any height expected here, so the first sample replaces it.
    float lowest = 100.0f;
    Run(5.0f, [&] { lowest = std::min(lowest, car->heightAboveGround()); });
    // The first check limits how far the dive overshoots; the next one shows the car resting at
    // the minimum with the dive still held.
    EXPECT_GT(lowest, car->minHeight - 0.3f);
    EXPECT_NEAR(car->heightAboveGround(), car->minHeight, 0.3f);
}

TEST_F(FlyingCarTest, ThrustsToItsTopSpeedAlongItsHeadingAndBoostGoesFaster) {
    // The cars start 40 m apart and fly side by side, so neither gets in the other's way.
    FlyingCarController* plain = Spawn(Vector3(-20, 12, 0));
    FlyingCarController* boosted = Spawn(Vector3(20, 12, 0));
    // Capacity and content are raised together so that boost lasts the run; its full multiplier is
    // still expected at the end.
    boosted->boostCapacity = boosted->boostTank = 60.0f;
    Run(0.5f);
    plain->gasInput = boosted->gasInput = 1.0f;
    boosted->boost = true;
    float lowest = 1.0f;
    // up().y is 1 when level, and 0.97 is a tilt of about 14 degrees.
    Run(12.0f, [&] { lowest = std::min(lowest, plain->transform()->up().y); });
    EXPECT_NEAR(plain->speed(), plain->maxSpeed, plain->maxSpeed * 0.03f);
    EXPECT_NEAR(plain->transform()->position().x, -20.0f, 0.5f) << "straight ahead";
    EXPECT_NEAR(Height(plain), 12.0f, 0.5f);
    EXPECT_GT(lowest, 0.97f) << "only a slight nose dip";
    EXPECT_FLOAT_EQ(boosted->boostInput(), boosted->boostMultiplier);
    EXPECT_NEAR(boosted->speed(), boosted->maxSpeed * boosted->boostMultiplier, boosted->maxSpeed * 0.05f);
    // Yaw: positive steer turns right and banks into the turn.
    plain->steerInput = 1.0f;
    const float before = HeadingOf(*plain->transform());
    Run(1.0f);
    // One second of steering turns at most about yawSpeed degrees; 0.8 allows for the build-up.
    // DeltaAngle keeps the result right across 360.
    EXPECT_GT(Mathf::DeltaAngle(before, HeadingOf(*plain->transform())), 0.8f * plain->yawSpeed);
    // right().y is minus the sine of the bank, so at least half of the full bank's sine is asked
    // for: with a bankAngle of 30, below -0.25.
    EXPECT_LT(plain->transform()->right().y, -0.5f * std::sin(plain->bankAngle * Mathf::Deg2Rad))
        << "the right side dips: banked into the turn";
}

}  // namespace
}  // namespace vehicles_test
