// beatumCameraFollow: frames the average of the players still alive (a destroyed one is left out, none left
// holds the camera), damps towards it after the first frame, keeps x within its bounds and looks along -z
// tilted slightly down.
#include "game/player/beatum_camera_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "support/test_support.h"

namespace {

using namespace engine;

class BeatumCameraTest : public ::testing::Test {
protected:
    GameObject* Player(float x) {
        GameObject* g = GameObject::Create("Fighter");
        g->SetTag("Player");
        g->transform()->SetPosition(Vector3(x, 1, 0));
        return g;
    }
    beatumCameraFollow* Camera() {
        GameObject* g = GameObject::Create("Camera");
        auto* cam = g->AddComponent<beatumCameraFollow>();
        cam->MinLeft = 100.0f;
        cam->MaxRight = -100.0f;
        return cam;
    }
    void Frame() { engine->Step(1.0f / 60.0f); }
    testing_support::LogCapture log;
    void Fresh() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(BeatumCameraTest, CentresOnThePlayersStillAlive) {
    struct Case {
        const char* what;
        std::vector<int> destroyed;  // indexes of the players at x 0, 3, 6 destroyed before the first frame
        float x;
    };
    const Case cases[] = {
        {"all three", {}, 3.0f},
        {"the middle one gone", {1}, 3.0f},
        {"the last one gone", {2}, 1.5f},
        {"only the first left", {1, 2}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        std::vector<GameObject*> players = {Player(0), Player(3), Player(6)};
        beatumCameraFollow* cam = Camera();
        engine->Step(0.0f);  // Start: the three are found
        ASSERT_EQ(cam->targets.size(), 3u);
        for (int i : c.destroyed) Destroy(players[static_cast<size_t>(i)]);
        engine->Step(1.0f / 60.0f);
        engine->Step(1.0f / 60.0f);
        EXPECT_NEAR(cam->MiddlePosition.x, c.x, 1e-4f);
        EXPECT_EQ(cam->targets.size(), 3u);  // the slots stay, the dead are skipped
    }
}

TEST_F(BeatumCameraTest, FirstFramePlacesAtOnceThenDampsPerAxis) {
    Player(4);
    beatumCameraFollow* cam = Camera();
    cam->AdditionalOffset = Vector3(0, 0, 1);
    Frame();
    EXPECT_FALSE(cam->firstFrameActive);
    // x at the player, y = 1 - (-2), z = distanceToTarget (not following z), plus the offset.
    EXPECT_NEAR(Distance(cam->transform()->position(), Vector3(4, 3, 11)), 0.0f, 1e-4f);

    GameObject::FindWithTag("Player")->transform()->SetPosition(Vector3(10, 1, 0));
    Frame();
    const float expectedX = 4.0f + (10.0f - 4.0f) * 3.0f / 60.0f;  // DampX 3 per second
    EXPECT_NEAR(cam->transform()->position().x, expectedX, 1e-3f);
}

TEST_F(BeatumCameraTest, WithNoPlayerLeftTheCameraHolds) {
    GameObject* only = Player(5);
    beatumCameraFollow* cam = Camera();
    Frame();
    const Vector3 before = cam->transform()->position();
    Destroy(only);
    engine->RunFor(1.0f);
    EXPECT_EQ(cam->transform()->position(), before);  // not swung to the origin
}

TEST_F(BeatumCameraTest, XIsBoundedByTheFightAreaOrMaxRightBelowAndMinLeftAbove) {
    struct Case {
        const char* what;
        float playerX;
        bool area, useArea;
        float x;
        bool useAreaAfter;
    };
    const Case cases[] = {
        {"inside the bounds", 2.0f, false, true, 2.0f, false},  // no area: the flag is cleared
        {"past MinLeft", 30.0f, false, false, 20.0f, false},
        {"below MaxRight", -30.0f, false, false, -10.0f, false},
        {"below the area's edge", 0.0f, true, true, 5.5f, true},  // area at x 5, view offset 0.5
        {"area present but not used", -30.0f, true, false, -10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(c.playerX);
        beatumCameraFollow* cam = Camera();
        cam->MinLeft = 20.0f;
        cam->MaxRight = -10.0f;
        cam->UseWaveAreaCollider = c.useArea;
        cam->AreaColliderViewOffset = 0.5f;
        if (c.area) {
            GameObject* area = GameObject::Create("Wave");
            area->transform()->SetPosition(Vector3(5, 0, 0));
            auto* box = area->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            cam->CurrentAreaCollider = box;
        }
        engine->Step(1.0f / 60.0f);
        EXPECT_NEAR(cam->transform()->position().x, c.x, 1e-4f);
        EXPECT_EQ(cam->UseWaveAreaCollider, c.useAreaAfter);
    }
}

TEST_F(BeatumCameraTest, LooksAlongMinusZPitchedDownAFewDegrees) {
    Player(0);
    beatumCameraFollow* cam = Camera();
    Frame();
    const Vector3 f = cam->transform()->forward();
    EXPECT_LT(f.z, -0.99f);
    EXPECT_NEAR(std::asin(-f.y) * Mathf::Rad2Deg, 3.8f, 0.1f);  // viewAngle -6

    cam->viewAngle = -20.0f;
    Frame();
    EXPECT_GT(std::asin(-cam->transform()->forward().y) * Mathf::Rad2Deg, 10.0f);  // further down
}

}  // namespace
