// The tutorial's web and rope lessons: the web step is done 2 s after the throw whether or not the web hits
// anything, with one web however often the throw's event comes; in the rope lesson the hero is carried to
// the wall and climbs, only the stick pushed up (above 0.8) finishes the climb-up, the drop button comes 2 s
// later, and the drop carries the hero to the landing point and ends the step once.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "game/traversal/climbing1.h"
#include "game/tutorials/rope_tutorial.h"
#include "game/tutorials/tutorial_controller.h"
#include "game/tutorials/tutorial_web_throw.h"
#include "packages/tween/tween.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

class TutorialLessonsTest : public ::testing::Test {
protected:
    TutorialLessonsTest() {
        engine::Input::Reset();
        engine::InstallInput(engine);
        pkg::InstallTweens(engine);
        hero = GameObject::Create("Hero");
        controller = hero->AddComponent<TutorialController>();
        for (int i = 0; i < 3; ++i) controller->dataHolder.emplace_back();
    }
    ~TutorialLessonsTest() override { engine::Input::Reset(); }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }

    engine::Engine engine;
    GameObject* hero = nullptr;
    TutorialController* controller = nullptr;
};

TEST_F(TutorialLessonsTest, TheWebStepIsDoneTwoSecondsAfterTheThrowHitOrMiss) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* web = hero->AddComponent<TutorialWebThrow>();
    web->webButton = GameObject::Create("WebButton");
    web->throwerBody = hero->transform();
    int webs = 0;
    web->projectileTemplate = engine::Prefab("Web", [&](GameObject&) { ++webs; });
    engine.Step(kFrame);
    web->ThrowWEb();  // nothing in view: aimed 200 m along the ray
    EXPECT_NEAR(engine::Distance(web->point, cam->transform()->position()), 200.0f,
                0.5f);  // from the near plane
    EXPECT_FALSE(web->webButton->activeSelf());
    web->ThrowRopeHere();
    web->ThrowRopeHere();
    EXPECT_EQ(webs, 1);
    Run(1.9f);
    EXPECT_EQ(controller->currentIndex, 0);
    Run(1.3f + TutorialController::kFadeSeconds);
    EXPECT_EQ(controller->currentIndex, 1);
}

TEST_F(TutorialLessonsTest, OnlyTheStickPushedUpFinishesTheClimbAndTheDropEndsTheStep) {
    auto* lesson = hero->AddComponent<RopeTutorial>();
    lesson->player = hero->transform();
    lesson->target = GameObject::Create("WallMark");
    lesson->target->transform()->SetPosition(Vector3(0.0f, 6.0f, 10.0f));
    lesson->dropPosition = GameObject::Create("Landing")->transform();
    lesson->dropPosition->SetPosition(Vector3(0.0f, 0.0f, 8.0f));
    lesson->dropButton = GameObject::Create("DropButton");
    lesson->dropButton->SetActive(false);
    lesson->climbing = GameObject::Create("Climb")->AddComponent<Climbing1>();
    GameObject* ropeButton = GameObject::Create("RopeButton");
    engine.Step(kFrame);

    lesson->RopeInput(ropeButton);
    EXPECT_FALSE(ropeButton->activeSelf());
    Run(RopeTutorial::kFlightSeconds + 0.5f);
    EXPECT_NEAR(engine::Distance(hero->transform()->position(), Vector3(0.0f, 6.0f, 10.0f)), 0.0f, 1e-3f);
    EXPECT_TRUE(lesson->isClimbing);
    EXPECT_TRUE(lesson->climbing->startClimbing);

    for (float v : {-1.0f, 0.6f, 0.8f}) {
        engine::Input::SetVirtualAxis("Vertical", v);
        Run(0.3f);
        EXPECT_FALSE(lesson->climbingUPComplete) << "stick at " << v;
    }
    engine::Input::SetVirtualAxis("Horizontal", 1.0f);
    Run(0.3f);
    EXPECT_FALSE(lesson->climbingUPComplete) << "sideways";
    engine::Input::SetVirtualAxis("Horizontal", 0.0f);
    engine::Input::SetVirtualAxis("Vertical", 1.0f);
    Run(0.3f);
    EXPECT_TRUE(lesson->climbingUPComplete);
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    Run(1.5f);
    EXPECT_FALSE(lesson->dropButton->activeSelf());
    Run(0.6f);
    EXPECT_TRUE(lesson->dropButton->activeSelf());

    lesson->ClimbingExit();
    EXPECT_FALSE(lesson->dropButton->activeSelf());
    Run(RopeTutorial::kFallSeconds + 0.2f);
    EXPECT_NEAR(engine::Distance(hero->transform()->position(), Vector3(0.0f, 0.0f, 8.0f)), 0.0f, 1e-3f);
    Run(TutorialController::kFadeSeconds + 0.2f);
    EXPECT_EQ(controller->currentIndex, 1);
    Run(3.0f);
    EXPECT_EQ(controller->currentIndex, 1) << "one step for the lesson";
}

}  // namespace
