// Camera projections as plain math: viewport and screen points, rays, round trips, depth behind the camera,
// viewport rectangles, and Camera::main.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/test_support.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static state that one of the tests changes, so each test sets it again.
    // All pixel and aspect figures below assume 1280 × 720.
    void SetUp() override { Screen::SetSize(1280, 720); }
    Camera* MakeCamera(const Vector3& pos, const Quaternion& rot = kQuatIdentity) {
        GameObject* g = GameObject::Create("Camera");
        g->transform()->SetPositionAndRotation(pos, rot);
        return g->AddComponent<Camera>();
    }
    // Declared before the engine, so it is constructed first and destroyed last and is alive
    // during engine start-up and shutdown.
    testing_support::LogCapture log;
    Engine engine;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, PointStraightAheadMapsToViewportCentreWithItsDistance) {
    Camera* cam = MakeCamera({1, 2, 3});
    // Viewport x and y are fractions of the view, while z stays a distance in world units. The
    // same z is carried over into screen points.
    ExpectNear(cam->WorldToViewportPoint({1, 2, 13}), {0.5f, 0.5f, 10.0f});
    ExpectNear(cam->WorldToScreenPoint({1, 2, 13}), {640.0f, 360.0f, 10.0f});
}

TEST_F(CameraTest, RightUpAndBehindLandWhereTheConventionsSay) {
    // Turned to look along +X: its right is -Z, so a point at -Z is right of centre.
    Camera* cam = MakeCamera({0, 0, 0}, Euler(0, 90, 0));
    const Vector3 right = cam->WorldToViewportPoint({10, 0, -2});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    // Depth is measured along the view axis, not as the straight distance to the point, which
    // would be about 10.2 here.
    EXPECT_NEAR(right.z, 10.0f, 1e-4f);
    const Vector3 up = cam->WorldToViewportPoint({10, 2, 0});
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
    EXPECT_LT(cam->WorldToViewportPoint({-5, 0, 0}).z, 0.0f);  // behind: negative depth
}

TEST_F(CameraTest, ViewportAndScreenRoundTrips) {
    // Pitch, yaw, an offset position and an unusual field of view together keep errors from
    // cancelling out by symmetry.
    Camera* cam = MakeCamera({3, 4, -5}, Euler(20, -35, 0));
    cam->fieldOfView = 50.0f;
    const Vector3 viewportPoints[] = {{0.5f, 0.5f, 1.0f},
                                      {0.0f, 0.0f, 7.5f},
                                      {1.0f, 1.0f, 40.0f},
                                      {0.25f, 0.8f, 0.3f},
                                      {1.3f, -0.2f, 12.0f}};
    for (const Vector3& vp : viewportPoints) {
        // Failures inside ExpectNear report the helper's own lines, so the trace is what tells
        // which point was being checked.
        SCOPED_TRACE(testing::Message() << vp.x << "," << vp.y << "," << vp.z);
        const Vector3 world = cam->ViewportToWorldPoint(vp);
        ExpectNear(cam->WorldToViewportPoint(world), vp);
        const Vector3 screen = cam->ViewportToScreenPoint(vp);
        // Screen coordinates run into the hundreds and beyond, where float rounding is coarser,
        // hence the wider tolerance.
        ExpectNear(cam->WorldToScreenPoint(world), screen, 5e-3f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world, 5e-3f);
    }
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardAxis) {
    Camera* cam = MakeCamera({2, 1, 0}, Euler(10, 30, 0));
    const Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(ray.direction, cam->transform()->forward(), 1e-4f);
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(ray.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane);
    const Ray screenRay = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(screenRay.direction, cam->transform()->forward(), 1e-4f);
    // A ray through any viewport point passes through the world point it came from.
    const Vector3 target = cam->ViewportToWorldPoint({0.9f, 0.2f, 25.0f});
    const Ray corner = cam->ViewportPointToRay({0.9f, 0.2f, 0});
    // The dot product gives the distance along the ray to the point closest to the target. This
    // relies on the ray's direction having unit length.
    const Vector3 along = corner.GetPoint(Dot(target - corner.origin, corner.direction));
    ExpectNear(along, target, 1e-3f);
}

TEST_F(CameraTest, FieldOfViewSetsTheViewportEdges) {
    // With a 90 degree vertical view, a point 10 m ahead and 10 m up is on the top edge.
    Camera* cam = MakeCamera({0, 0, 0});
    cam->fieldOfView = 90.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-4f);
    // The field of view is vertical, so the horizontal edge follows from the aspect ratio: 10 × 16
    // / 9, about 17.8 m to the side at a depth of 10 m.
    const float halfWidth = 10.0f * 1280.0f / 720.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint({halfWidth, 0, 10}).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectMapsScreenPixelsIntoItsPart) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->rect = Rect{0.5f, 0.0f, 0.5f, 1.0f};  // right half of the screen
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
    // The right half covers pixels 640 to 1280, so its centre is at 960. Its aspect is 640 / 720,
    // not that of the whole screen.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {960.0f, 360.0f, 5.0f});
    ExpectNear(cam->ScreenToViewportPoint({640, 0, 2}), {0.0f, 0.0f, 2.0f});
    // The rectangle is stored as fractions, so a resize must show at once: the half now spans 960
    // to 1920, with its centre at 1440.
    Screen::SetSize(1920, 1080);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {1440.0f, 540.0f, 5.0f});
}

TEST_F(CameraTest, OrthographicProjectionKeepsSizeWithDistance) {
    Camera* cam = MakeCamera({0, 0, 0});
    cam->orthographic = true;
    // The size is half the view's height, so y = 5 is the top edge at any depth.
    cam->orthographicSize = 5.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 3}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 300}).y, 1.0f, 1e-4f);
    const Ray ray = cam->ViewportPointToRay({0.1f, 0.9f, 0});
    // Orthographic rays are all parallel; an off-centre point moves only the origin.
    ExpectNear(ray.direction, kVec3Forward, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* plain = MakeCamera({0, 0, 0});
    // An untagged camera never becomes main, even when it is the only one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0});
    first->gameObject()->SetTag("MainCamera");
    Camera* second = MakeCamera({0, 0, 0});
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    // Deactivating the object counts the same as disabling the component, and there is no fallback
    // to the untagged camera.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::allCameras().front(), plain);
}

TEST_F(CameraTest, FrustumTestOfBoxes) {
    Camera* cam = MakeCamera({0, 0, 0});
    // Set explicitly because several of the boxes below are placed relative to a far plane at 100.
    cam->farClipPlane = 100.0f;
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    };
    // The straddling and wide boxes are the telling ones: a box counts as seen when any part of it
    // reaches into the view, even if its centre is on or beyond the edge.
    const Case cases[] = {
        {"ahead", Bounds({0, 0, 10}, kVec3One), true},
        {"behind", Bounds({0, 0, -10}, kVec3One), false},
        {"beyond the far plane", Bounds({0, 0, 150}, kVec3One), false},
        {"straddling the far plane", Bounds({0, 0, 100}, Vector3(4.0f)), true},
        {"far to the left", Bounds({-60, 0, 10}, kVec3One), false},
        {"a wide box reaching in from the side", Bounds({-30, 0, 10}, Vector3(50, 1, 1)), true},
        {"inside the near plane", Bounds({0, 0, 0.1f}, Vector3(0.05f)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(cam->SeesBounds(c.box), c.seen) << c.what;
}

}  // namespace
