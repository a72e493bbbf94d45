// How every vehicle hands the player's controls on to its inputs: a touched control writes the input, a
// control let go writes it once more (back to rest), and an idle control leaves whatever game code (a HUD
// button, a script) put there. The tank and the flying car read "Vertical" + "Gas" - "Brake" as one
// both-ways throttle.
#include <gtest/gtest.h>

#include "packages/vehicles/flying_car_controller.h"
#include "packages/vehicles/tank_controller.h"
#include "packages/vehicles/vehicle_input.h"
#include "packages/vehicles/vehicle_prefabs.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using pkg::VehicleInput;

TEST(VehicleInputMerge, TouchedWritesLetGoWritesOnceIdleLeavesAlone) {
    struct Case {
        float read, last, input;  // read this frame, read the frame before, the input before
        float expected;
    };
    const Case cases[] = {
        {0.7f, 0.0f, 0.0f, 0.7f},    // touched
        {0.7f, 0.7f, 0.2f, 0.7f},    // still held: wins over game code
        {0.0f, 0.7f, 0.7f, 0.0f},    // let go: back to rest, once
        {0.0f, 0.0f, 0.9f, 0.9f},    // idle: game code's value stays
        {-1.0f, 0.0f, 0.9f, -1.0f},  // the other way
    };
    for (const Case& c : cases) {
        float last = c.last, input = c.input;
        VehicleInput::Merge(c.read, last, input);
        EXPECT_FLOAT_EQ(input, c.expected) << c.read << " after " << c.last;
        EXPECT_FLOAT_EQ(last, c.read);
    }
    bool lastDown = true, fire = true;
    VehicleInput::Merge(false, lastDown, fire);  // a button let go
    EXPECT_FALSE(fire);
    fire = true;
    VehicleInput::Merge(false, lastDown, fire);  // idle: a script's fire stays
    EXPECT_TRUE(fire);
}

class VehicleControlsTest : public VehicleFixture {
protected:
    // Drives `vehicle`'s controls for a moment and checks its gas and steer inputs follow them.
    template <class V>
    void ReadsTheThrottleBothWays(V* vehicle) {
        vehicle->useInput = true;
        const int pad = Input::NewVirtualSource();
        Input::SetVirtualAxis("Vertical", -1.0f, pad);
        Input::SetVirtualAxis("Horizontal", 0.4f, pad);
        Run(0.1f);
        EXPECT_FLOAT_EQ(vehicle->gasInput, -1.0f);  // backwards: the same control, the other way
        EXPECT_FLOAT_EQ(vehicle->steerInput, 0.4f);
        Input::SetVirtualAxis("Vertical", 0.5f, pad);
        Input::SetVirtualAxis("Horizontal", 3.0f, pad);
        Run(0.1f);
        EXPECT_FLOAT_EQ(vehicle->gasInput, 0.5f);
        EXPECT_FLOAT_EQ(vehicle->steerInput, 1.0f);  // clamped
        Input::ClearVirtual(pad);
        Run(0.1f);
        EXPECT_FLOAT_EQ(vehicle->gasInput, 0.0f);
        EXPECT_FLOAT_EQ(vehicle->steerInput, 0.0f);
        vehicle->gasInput = 0.8f;  // a HUD button
        Run(0.2f);
        EXPECT_FLOAT_EQ(vehicle->gasInput, 0.8f);
    }
};

TEST_F(VehicleControlsTest, TheTankAndTheFlyingCarReadTheControlsAlike) {
    pkg::TankDef tankDef = pkg::DefaultTankDef();
    tankDef.engineSound = false;
    auto* tank = Instantiate(pkg::MakeTankPrefab(tankDef), Vector3(0, 0.02f, 0), kQuatIdentity)
                     ->GetComponent<pkg::TankController>();
    tank->weapons->sounds = false;
    {
        SCOPED_TRACE("tank");
        ReadsTheThrottleBothWays(tank);
    }
    // The tank's fire button: held fires, let go stops, a script's fire is left alone.
    const int pad = Input::NewVirtualSource();
    Input::SetVirtualButton("Fire", true, pad);
    Run(0.05f);
    EXPECT_TRUE(tank->fireInput);
    Input::ClearVirtual(pad);
    Run(0.05f);
    EXPECT_FALSE(tank->fireInput);
    Destroy(tank->gameObject());
    Run(0.05f);

    pkg::FlyingCarDef carDef = pkg::DefaultFlyingCarDef();
    carDef.engineSound = false;
    auto* car = Instantiate(pkg::MakeFlyingCarPrefab(carDef), Vector3(0, 10, 0), kQuatIdentity)
                    ->GetComponent<pkg::FlyingCarController>();
    SCOPED_TRACE("flying car");
    ReadsTheThrottleBothWays(car);
}

}  // namespace
}  // namespace vehicles_test
