// CamRotate: circles its target; the fireworks come one after another at their points and go after their
// times; the skip (or 10 s) removes them, shows the UI camera and hides the celebration camera.
#include "game/player/cam_rotate.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

namespace {

using namespace engine;

class CamRotateTest : public ::testing::Test {
protected:
    CamRotateTest() {
        GameObject* g = GameObject::Create("CelebrationCamera");
        g->transform()->SetPosition(Vector3(0, 2, -10));
        cam = g->AddComponent<CamRotate>();
        ui = GameObject::Create("UICamera");
        ui->SetActive(false);
        cam->ui_Camera = ui;
        GameObject* hero = GameObject::Create("Hero");
        hero->transform()->SetPosition(Vector3(0, 2, 0));
        cam->target = hero->transform();
        cam->EffectTemplate = Effect("Rocket");
        cam->holly_Effect4 = Effect("Fountain");
        cam->medi_Effect = Effect("Burst");
        for (int i = 0; i < 3; ++i) {
            GameObject* p = GameObject::Create("Point");
            p->transform()->SetPosition(Vector3(static_cast<float>(i) * 5.0f, 0, 0));
            cam->effect_Point.emplace_back(p->transform());
        }
    }
    static Prefab Effect(const char* name) {
        return Prefab(name, [](GameObject&) {});
    }
    static bool Alive(const Ref<GameObject>& g) { return static_cast<bool>(g.get()); }
    void Run(float seconds) { engine.RunFor(seconds, 1.0f / 50.0f); }

    testing_support::LogCapture log;
    Engine engine;
    CamRotate* cam = nullptr;
    GameObject* ui = nullptr;
};

TEST_F(CamRotateTest, CirclesTheTargetLookingAtIt) {
    Run(1.0f);  // 10 m of arc on a 10 m circle: about a radian round
    const Vector3 at = cam->transform()->position();
    const Vector3 toTarget = Normalized(Vector3(0, 2, 0) - at);
    EXPECT_GT(Dot(cam->transform()->forward(), toTarget), 0.99f);
    EXPECT_GT(at.x, 5.0f);
    EXPECT_NEAR(Distance(at, Vector3(0, 2, 0)), 10.0f, 1.0f);
    EXPECT_NEAR(at.y, 2.0f, 1e-3f);
}

TEST_F(CamRotateTest, FireworksFollowEachOtherAndExpire) {
    cam->CreateEffects();
    Run(0.4f);
    EXPECT_FALSE(Alive(cam->clone1));
    Run(0.2f);  // 0.6 s
    ASSERT_TRUE(Alive(cam->clone1));
    EXPECT_EQ(cam->clone1->transform()->position(), Vector3(0, 0, 0));
    Run(2.1f);  // 2.7 s: the second at point 1; the first goes 1 s later
    ASSERT_TRUE(Alive(cam->clone2));
    EXPECT_EQ(cam->clone2->transform()->position(), Vector3(5, 0, 0));
    EXPECT_TRUE(Alive(cam->clone1));
    Run(1.0f);  // 3.7 s
    EXPECT_FALSE(Alive(cam->clone1));
    Run(1.0f);  // 4.7 s: the third at point 2
    ASSERT_TRUE(Alive(cam->clone3));
    EXPECT_EQ(cam->clone3->transform()->position(), Vector3(10, 0, 0));
    Run(2.2f);  // 6.9 s: the second gone (2 s), the third stays till 10.5 s
    EXPECT_FALSE(Alive(cam->clone2));
    EXPECT_TRUE(Alive(cam->clone3));
    Run(4.0f);
    EXPECT_FALSE(Alive(cam->clone3));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CamRotateTest, SkipRemovesTheFireworksAndHandsBackToTheUICamera) {
    cam->CreateEffects();
    Run(3.0f);
    ASSERT_TRUE(Alive(cam->clone1));
    ASSERT_TRUE(Alive(cam->clone2));
    cam->Skip_Fire_Work();
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(Alive(cam->clone1));
    EXPECT_FALSE(Alive(cam->clone2));
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_FALSE(cam->gameObject()->activeSelf());
    EXPECT_FALSE(cam->fireLoop);
    Run(3.0f);
    EXPECT_FALSE(Alive(cam->clone3));  // the sequence was stopped
}

TEST_F(CamRotateTest, DisableFireWorkSkipsAfterTenSeconds) {
    cam->Disable_Fire_Work();
    Run(9.9f);
    EXPECT_TRUE(cam->gameObject()->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(cam->gameObject()->activeSelf());
    EXPECT_TRUE(ui->activeSelf());
}

TEST_F(CamRotateTest, AMissingEffectPointIsReportedAndSkipped) {
    cam->effect_Point.resize(1);
    cam->CreateEffects();
    Run(1.0f);
    EXPECT_TRUE(Alive(cam->clone1));
    Run(4.0f);
    EXPECT_FALSE(Alive(cam->clone2));
    EXPECT_FALSE(Alive(cam->clone3));
    EXPECT_TRUE(log.HasError("effect point 1 is missing"));
}

}  // namespace
