// ActiveCamera: each time a camera is shown its node is announced.
#include "game/player/active_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core.h"
#include "support/test_support.h"

namespace {

using namespace engine;

TEST(ActiveCameraTest, ShowingACameraAnnouncesItsNode) {
    testing_support::LogCapture log;
    Engine engine;
    std::vector<Transform*> announced;
    EventHandle h = ActiveCamera::activeCameraEvent += [&](Transform* t) { announced.push_back(t); };
    GameObject* cam = GameObject::Create("BikeCamera");
    cam->AddComponent<ActiveCamera>();
    cam->SetActive(false);
    cam->SetActive(true);
    ActiveCamera::activeCameraEvent -= h;
    ASSERT_EQ(announced.size(), 2u);  // created shown, then shown again
    EXPECT_EQ(announced[0], cam->transform());
    EXPECT_EQ(announced[1], cam->transform());
}

}  // namespace
