// The chase camera: its place behind and above the target at the set distance and height, swinging round
// after the target's heading, pulling back with speed, the look axes orbiting it and the swing back after a
// pause (or not, for the tank), a wall pulling it in front of the vehicle, and a new target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "packages/vehicles/vehicle_camera.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using pkg::VehicleCamera;

class CameraTest : public VehicleFixture {
protected:
    CameraTest() {
        GameObject* v = GameObject::Create("Vehicle");
        v->transform()->SetPosition(Vector3(0, 1.0f, 0));
        v->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 4));
        body = v->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->AddComponent<Camera>();
        cam = c->AddComponent<VehicleCamera>();
        cam->target = v->transform();
        cam->useInput = false;
    }
    // The camera's offset from the target in the target's heading frame (x right, z forward).
    Vector3 Offset() const {
        const Transform* t = body->transform();
        const Vector3 d = cam->transform()->position() - t->position();
        const float yaw = HeadingOf(*t) * Mathf::Deg2Rad;
        const Vector3 right(std::cos(yaw), 0, -std::sin(yaw)), fwd(std::sin(yaw), 0, std::cos(yaw));
        return Vector3(Dot(d, right), d.y, Dot(d, fwd));
    }
    Rigidbody* body = nullptr;
    VehicleCamera* cam = nullptr;
};

TEST_F(CameraTest, SitsBehindAndAboveTheTargetAtTheSetDistanceAndHeightAndLooksAtIt) {
    struct Case {
        float distance, height;
    };
    for (const Case c : {Case{7.0f, 2.6f}, Case{4.0f, 1.5f}, Case{12.0f, 5.0f}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        cam->distance = c.distance;
        cam->height = c.height;
        Run(3.0f);
        const Vector3 o = Offset();
        EXPECT_NEAR(o.x, 0.0f, 0.05f);
        EXPECT_NEAR(o.z, -c.distance, 0.05f);
        EXPECT_NEAR(o.y, c.height, 0.05f);
        const Vector3 toLook =
            body->transform()->position() + Vector3(0, cam->lookHeight, 0) - cam->transform()->position();
        EXPECT_GT(Dot(Normalized(toLook), cam->transform()->forward()), 0.9999f);
    }
}

TEST_F(CameraTest, SwingsRoundAfterTheTargetsHeadingAndPullsBackWithSpeed) {
    Run(1.0f);
    body->SetRotation(Euler(0, 90, 0));
    Run(0.1f);
    EXPECT_LT(Offset().z, -1.0f) << "not yet behind: it swings, it does not jump";
    EXPECT_GT(std::fabs(Offset().x), 1.0f);
    Run(3.0f);
    EXPECT_NEAR(Offset().x, 0.0f, 0.1f);
    EXPECT_NEAR(Offset().z, -cam->distance, 0.1f);
    // Moving at 30 m/s along its heading: farther back, wider view.
    body->SetVelocity(body->transform()->forward() * 30.0f);
    Run(4.0f, [&] { body->SetVelocity(body->transform()->forward() * 30.0f); });
    EXPECT_NEAR(cam->currentDistance(),
                std::hypot(cam->distance + 30.0f * cam->speedPullBack, cam->height - cam->lookHeight), 0.3f);
    EXPECT_GT(cam->GetComponent<Camera>()->fieldOfView, cam->fieldOfView + 5.0f);
}

TEST_F(CameraTest, LookAxesOrbitTheViewWhichSwingsBackUnlessRecenteringIsOff) {
    cam->useInput = true;
    Run(0.5f);
    const int pad = Input::NewVirtualSource();
    Input::SetVirtualAxis("Mouse X", 6.0f, pad);  // orbitSensitivity 2.5 → 15 degrees a frame
    Run(0.1f);
    Input::ClearVirtual(pad);
    Run(0.05f);
    EXPECT_GT(cam->orbitYaw(), 60.0f);
    EXPECT_LT(Offset().x, -2.0f) << "the view turns right: the camera swings round to the left";
    Run(cam->recenterDelay + 2.5f);
    EXPECT_NEAR(cam->orbitYaw(), 0.0f, 0.01f);
    // The tank's camera stays where it was put.
    cam->recenterDelay = -1.0f;
    cam->Orbit(45.0f, 0.0f);
    Run(5.0f);
    EXPECT_NEAR(cam->orbitYaw(), 45.0f, 0.01f);
}

TEST_F(CameraTest, AWallBehindTheVehiclePullsTheCameraInFrontOfIt) {
    Run(1.0f);
    EXPECT_NEAR(cam->currentDistance(), std::hypot(cam->distance, cam->height - cam->lookHeight), 0.05f);
    Block(Vector3(0, 2, -4.0f), Vector3(10, 6, 0.5f), "Wall");
    Run(0.2f);
    EXPECT_LT(cam->currentDistance(), 3.8f);
    EXPECT_GT(cam->transform()->position().z, -3.75f) << "on the vehicle's side of the wall";
}

TEST_F(CameraTest, SnapsToANewTarget) {
    Run(1.0f);
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition(Vector3(100, 5, 50));
    other->transform()->SetRotation(Euler(0, 180, 0));
    cam->SetTarget(other->transform());
    Run(1.0f / 60.0f);
    const Vector3 expected = Vector3(100, 5 + cam->height, 50 + cam->distance);
    EXPECT_LT(Distance(cam->transform()->position(), expected), 0.05f);
}

}  // namespace
}  // namespace vehicles_test
