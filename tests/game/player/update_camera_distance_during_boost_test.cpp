// UpdateCameraDistanceDuringBoost: a car that is not boosting (boost input exactly 1) keeps the camera at
// its starting distance; boosting eases it to maxOffset and back afterwards; a camera that starts before
// its car finds the car it follows later. UpdateRCCCamDistanceInTunnel remembers the camera's set-up.
#include "game/player/update_camera_distance_during_boost.h"

#include <gtest/gtest.h>

#include "game/player/update_rcc_cam_distance_in_tunnel.h"
#include "packages/vehicles/vehicle_camera.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/vehicle_prefabs.h"

namespace {

using namespace engine;

// Each test builds its own car and camera. Camera() has to run before `camera` is read, because
// the pointer stays null until then.
class BoostCameraTest : public vehicles_test::VehicleFixture {
protected:
    pkg::VehicleController* Car() {
        pkg::VehicleDef def = pkg::DefaultCarDef();
        def.engineSound = false;
        return Instantiate(pkg::MakeCarPrefab(def), Vector3(0, 0.05f, 0), kQuatIdentity)
            ->GetComponent<pkg::VehicleController>();
    }
    // The starting distance, and the target when there is one, are set before the boost component
    // is added, so it starts with 8 as the distance to remember. Passing null gives a camera that
    // follows nothing yet.
    UpdateCameraDistanceDuringBoost* Camera(pkg::VehicleController* follow) {
        GameObject* g = GameObject::Create("CarCamera");
        camera = g->AddComponent<pkg::VehicleCamera>();
        camera->distance = 8.0f;
        camera->avoidObstacles = false;
        if (follow) camera->SetTarget(follow->transform());
        return g->AddComponent<UpdateCameraDistanceDuringBoost>();
    }
    pkg::VehicleCamera* camera = nullptr;
};

TEST_F(BoostCameraTest, NoBoostKeepsTheDefaultDistanceBoostEasesToMaxOffsetAndBack) {
    pkg::VehicleController* car = Car();
    UpdateCameraDistanceDuringBoost* boost = Camera(car);
    // Full gas without boost shows that the distance follows the boost input and not the throttle.
    car->gasInput = 1.0f;
    Run(1.0f, [&] {
        // A failed ASSERT here leaves only the lambda, so the run itself goes on with the next
        // frame.
        ASSERT_EQ(car->boostInput(), 1.0f);
        EXPECT_FLOAT_EQ(camera->distance, 8.0f);
    });
    EXPECT_FLOAT_EQ(boost->defaultDistance, 8.0f);
    EXPECT_EQ(boost->carController.get(), car);

    car->boost = true;
    Run(1.5f);
    ASSERT_GT(car->boostInput(), 1.0f);
    // maxOffset is compared with the distance itself; it is not added to the default 8.
    EXPECT_NEAR(camera->distance, boost->maxOffset, 0.01f);

    car->boost = false;
    Run(2.0f);
    EXPECT_NEAR(camera->distance, 8.0f, 0.01f);
}

TEST_F(BoostCameraTest, ACameraStartedBeforeItsCarFindsItLater) {
    UpdateCameraDistanceDuringBoost* boost = Camera(nullptr);
    // Half a second passes without a target, so start-up is over and the search for the car has to
    // be repeated in later frames.
    Run(0.5f);
    EXPECT_FALSE(boost->carController);
    pkg::VehicleController* car = Car();
    camera->SetTarget(car->transform());
    Run(0.1f);
    EXPECT_EQ(boost->carController.get(), car);
}

TEST_F(BoostCameraTest, TunnelHelperRemembersTheCameraSetUp) {
    GameObject* g = GameObject::Create("CarCamera");
    auto* cam = g->AddComponent<pkg::VehicleCamera>();
    // Both values are set before the tunnel helper is added, so it finds 6 and 2 when it copies
    // them.
    cam->distance = 6.0f;
    cam->height = 2.0f;
    auto* tunnel = g->AddComponent<UpdateRCCCamDistanceInTunnel>();
    Run(0.1f);
    EXPECT_EQ(tunnel->rccCamera.get(), cam);
    EXPECT_FLOAT_EQ(tunnel->defaultDistance, 6.0f);
    EXPECT_FLOAT_EQ(tunnel->defaultHeight, 2.0f);
}

}  // namespace
