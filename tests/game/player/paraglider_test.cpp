// Paraglider: the glider's "Rise" is on while the vehicle it hangs from goes faster than 5 km/h.
#include "game/player/paraglider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/vehicle_prefabs.h"

namespace {

using namespace engine;

// One car goes through standing, driving and slowing down, and after each phase the test reads the
// "Rise" parameter from the animator on its child object. Only the wing is assigned by hand; the
// glider has to find the car's controller itself.
class ParagliderTest : public vehicles_test::VehicleFixture {};

TEST_F(ParagliderTest, RisesWhileTheVehicleIsFastEnough) {
    pkg::VehicleDef def = pkg::DefaultCarDef();
    def.engineSound = false;
    GameObject* g = Instantiate(pkg::MakeCarPrefab(def), Vector3(0, 0.05f, 0), kQuatIdentity);
    auto* car = g->GetComponent<pkg::VehicleController>();
    auto controller = std::make_shared<AnimatorController>("Glider");
    controller->AddBool("Rise");
    // A single state is enough, since the test reads the parameter and not the pose.
    controller->AddLayer("Base Layer").AddState("Hang", 1.0f);
    Animator* wing = GameObject::Create("Wing", g)->AddComponent<Animator>();
    wing->SetController(controller);
    auto* glider = g->AddComponent<Paraglider>();
    glider->paraglider = wing;

    Run(0.5f);
    EXPECT_EQ(glider->carMotor.get(), car);
    EXPECT_FALSE(wing->GetBool("Rise"));
    car->gasInput = 1.0f;
    Run(3.0f);
    // Confirms that the car really passed the threshold, so that a false "Rise" later means it was
    // switched off again.
    ASSERT_GT(car->speed(), 5.0f);
    EXPECT_TRUE(wing->GetBool("Rise"));
    car->gasInput = 0.0f;
    car->brakeInput = 1.0f;
    Run(4.0f, [&] {
        // Releasing at 4.5 lets go of the brake only once the speed is already under the threshold
        // of 5.
        if (car->speed() < 4.5f) car->brakeInput = 0.0f;  // stop, don't reverse
    });
    ASSERT_LT(car->speed(), 5.0f);
    EXPECT_FALSE(wing->GetBool("Rise"));
}

}  // namespace
