// The guided tutorial: a finished step fades out, swaps to the next and fades back in (two quick calls
// advance two steps, never past the last); the end stores "TutorialDone" once and shows the panel 4 s after
// the first call; the fire must be held without a break; only a pan right or up counts; the weapon button
// locks the step's buttons and the equip animation turns the weapon on once, completing the step once.
#include "game/tutorials/tutorial_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/io/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/pref_keys.h"
#include "game/tutorials/tutorial_steps.h"
#include "packages/vcam/virtual_camera.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

// The engine is a member, so it already exists when the constructor body creates objects, and it
// still exists while the destructor body resets the input and the preferences.
class TutorialControllerTest : public ::testing::Test {
protected:
    TutorialControllerTest() {
        engine::Input::Reset();
        engine::InstallInput(engine);
        // Preferences are reached through static calls, so they are wiped at both ends; a
        // "TutorialDone" left by one test would otherwise make another one's check pass by itself.
        engine::Prefs::DeleteAll();
        engine::Canvas::SetScreenSize(1280, 720);
        GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        curtain = engine::CreateUIObject("Curtain", canvas)->AddComponent<engine::Image>();
        // Starts clear, so any alpha above zero later comes from the controller's fade.
        curtain->color.a = 0.0f;
        GameObject* hero = GameObject::Create("TutorialCharacter");
        controller = hero->AddComponent<TutorialController>();
        controller->img = curtain;
        controller->tutorialComplete = GameObject::Create("TutorialComplete");
        controller->tutorialComplete->SetActive(false);
        // Three steps, indexes 0 to 2, with the character's start positions at x = 0, 10 and 20.
        // Each hint starts hidden, so a hint that shows was turned on by the controller.
        for (int i = 0; i < 3; ++i) {
            TutorialDataHolder step;
            GameObject* start = GameObject::Create("Start" + std::to_string(i));
            start->transform()->SetPosition(Vector3(10.0f * i, 0.0f, 0.0f));
            step.characterPosition = start->transform();
            GameObject* hint = GameObject::Create("Hint" + std::to_string(i));
            hint->SetActive(false);
            step.obj.emplace_back(hint);
            hints.push_back(hint);
            controller->dataHolder.push_back(step);
        }
    }
    ~TutorialControllerTest() override {
        engine::Input::Reset();
        engine::Prefs::DeleteAll();
    }
    // Takes an index from 0 to 2; there is no bounds check.
    bool Shown(int step) const { return hints[step]->activeSelf(); }
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }

    engine::Engine engine;
    TutorialController* controller = nullptr;
    engine::Image* curtain = nullptr;
    std::vector<GameObject*> hints;
};

TEST_F(TutorialControllerTest, AFinishedStepFadesSwapsAndFadesBackTwoCallsAdvanceTwo) {
    // The first frame lets the controller start and show step 0 before anything is completed.
    engine.Step(kFrame);
    EXPECT_EQ(controller->currentIndex, 0);
    EXPECT_TRUE(Shown(0));
    controller->CurrentIndexCompleted();
    Run(0.4f);
    EXPECT_GT(curtain->color.a, 0.3f);
    EXPECT_EQ(controller->currentIndex, 0) << "the swap waits for the dark";
    // At 0.4 s the curtain was darkening and the index was still 0; by 0.9 s the swap must be
    // done. The 2 s run further down leaves time for the fade back to clear.
    Run(0.5f);
    EXPECT_EQ(controller->currentIndex, 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_NEAR(controller->transform()->position().x, 10.0f, 1e-4f) << "the character at the step's start";
    Run(2.0f);
    EXPECT_FLOAT_EQ(curtain->color.a, 0.0f);

    // The tutorial stands at step 1, so only one advance is left. The index has to stop at 2,
    // whatever the surplus calls do.
    controller->CurrentIndexCompleted();
    controller->CurrentIndexCompleted();
    controller->CurrentIndexCompleted();  // a third would go past the last step
    Run(3.0f);
    EXPECT_EQ(controller->currentIndex, 2);
    EXPECT_TRUE(Shown(2));
}

// Counted from the first call, the second comes at 2 s, the panel is still hidden at 3.9 s and is
// up at 4.1 s.
TEST_F(TutorialControllerTest, TheEndStoresTheKeyOnceAndShowsThePanelFourSecondsAfterTheFirstCall) {
    engine.Step(kFrame);
    controller->TutorialCompleted();
    Run(2.0f);
    controller->TutorialCompleted();
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::TutorialDone, 0), 1);
    Run(1.9f);
    EXPECT_FALSE(controller->tutorialComplete->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(controller->tutorialComplete->activeSelf());
    // Hidden by hand so that a second showing would be noticed. A panel from the second call would
    // be due at 6 s, and the run goes on to about 8.6 s.
    controller->tutorialComplete->SetActive(false);
    Run(4.5f);
    EXPECT_FALSE(controller->tutorialComplete->activeSelf()) << "the second call shows nothing";
}

TEST_F(TutorialControllerTest, TheFireMustBeHeldWithoutABreak) {
    auto* firing = GameObject::Create("Firing")->AddComponent<FiringTutorial>();
    // The holds are 1 s and then 1.5 s, together more than the 2 s needed, so only a count that
    // restarts leaves the step open. Another 0.6 s makes the second hold 2.1 s and completes it.
    firing->timeRequiredToQuitShooting = 2.0f;
    firing->timeRequiredToExitTutorial = 0.5f;
    engine.Step(kFrame);
    engine::Input::SetVirtualButton("Fire", true);
    Run(1.0f);
    engine::Input::SetVirtualButton("Fire", false);
    // The release has to last for some frames, or the lesson would never see the button up.
    Run(0.1f);
    EXPECT_FLOAT_EQ(firing->localTime, 0.0f);
    engine::Input::SetVirtualButton("Fire", true);
    Run(1.5f);
    EXPECT_FALSE(firing->completed) << "the count started again from zero";
    Run(0.6f);
    EXPECT_TRUE(firing->completed);
    engine::Input::SetVirtualButton("Fire", false);
    // Covers the 0.5 s exit delay and the fade up to the swap. An index of 1, not 2, shows the
    // step was reported once.
    Run(2.0f);
    EXPECT_EQ(controller->currentIndex, 1) << "the step moved on once";
}

TEST_F(TutorialControllerTest, OnlyAPanRightOrUpCounts) {
    auto* panning = GameObject::Create("Panning")->AddComponent<CameraPanningTutorial>();
    panning->timeAfterPanning = 1.0f;
    float x = 0.0f, y = 0.0f;
    // The lambda holds x and y by reference, so assigning them later steers the axes. Every axis
    // other than "Mouse X" reads y.
    pkg::CameraAxes::SetSource([&](const std::string& axis) { return axis == "Mouse X" ? x : y; });
    engine.Step(kFrame);
    x = -1.0f;
    y = -1.0f;
    Run(3.0f);
    EXPECT_FALSE(panning->pannned);
    // A single frame of panning right is enough; with the axis back at zero, the remaining 1.1 s
    // outlasts the 1 s delay.
    x = 0.5f;
    engine.Step(kFrame);
    x = 0.0f;
    Run(1.1f);
    EXPECT_TRUE(panning->donotRunUpdate) << "the time runs on after the first pan";
    // The source refers to this test's local variables, so it must be removed before they go out
    // of scope.
    pkg::CameraAxes::SetSource({});
}

TEST_F(TutorialControllerTest, TheWeaponTurnsOnOnceAndTheStepCompletesOnce) {
    auto controllerAsset = std::make_shared<engine::AnimatorController>("TutorialHero");
    controllerAsset->AddBool("equipRifle");
    auto& base = controllerAsset->AddLayer("Base Layer");
    auto& idle = base.AddState("Idle", 1.0f);
    auto& equip = base.AddState("EquipRifle", 1.0f);  // keeps playing after the grab
    equip.AddStateMachineBehaviour<TutorialAnimationGun>();
    // The only transition; none leads out of EquipRifle, so the behaviour stays in play long after
    // the weapon is on, which is what the single completion is tested against.
    idle.AddTransition("EquipRifle").If("equipRifle");
    auto* animator = controller->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(controllerAsset);
    auto* weaponStep = controller->gameObject()->AddComponent<ChangeWeaponTutorial>();
    weaponStep->weapon = GameObject::Create("Rifle");
    auto* button =
        engine::CreateUIObject("WeaponButton", curtain->gameObject())->AddComponent<engine::Button>();
    weaponStep->button.emplace_back(button);
    weaponStep->hand = GameObject::Create("Hand");
    engine.Step(kFrame);
    EXPECT_FALSE(weaponStep->weapon->activeSelf());

    // The button is locked and the hand hidden within the call itself, as no frame is stepped
    // before the checks. The weapon waits for the animation: off at 0.3 s, on by 0.8 s.
    weaponStep->ChangeWeapon();
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(weaponStep->hand->activeSelf());
    Run(0.3f);
    EXPECT_FALSE(weaponStep->weapon->activeSelf()) << "not before the grab";
    Run(0.5f);
    EXPECT_TRUE(weaponStep->weapon->activeSelf());
    Run(6.0f);  // the equip state loops on
    EXPECT_EQ(controller->currentIndex, 1) << "one step, however long the state plays";
}

}  // namespace
