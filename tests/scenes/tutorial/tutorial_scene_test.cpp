// The guided tutorial as a new player meets it: the yard opens on the first step with the opening card;
// each step shows its own hint and button, ends only on its own action (done through the player's controls:
// the look axis, the fire button, the weapon key, the on-screen web, rope and drop buttons, the stick), and
// hands over to the next under the curtain; walking into the zone stores "TutorialDone" once and the
// completion panel's START GAME opens "GamePlay" behind the loading screen. The pause (its button, Escape,
// the app going to the background) stops the yard until RESUME, and MAIN MENU leaves for the menu.
#include "scenes/tutorial/tutorial_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/audio/audio_listener.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/core/pref_keys.h"
#include "game/traversal/climbing1.h"
#include "game/tutorials/rope_tutorial.h"
#include "game/tutorials/tutorial_controller.h"
#include "game/tutorials/tutorial_pause.h"
#include "game/tutorials/tutorial_steps.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/mainmenu/main_menu_scene.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;
// From a step's done to the next step's first frame: the fade out and the second under the curtain.
constexpr float kSwap = TutorialController::kFadeSeconds + TutorialController::kHoldDarkSeconds + 0.1f;

class TutorialSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {  // the tutorial and where it leads
        scenes::RegisterGamePlayScene();
        scenes::RegisterMainMenuScene();
    }
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Prefs::DeleteAll();
        engine::Canvas::SetScreenSize(1280, 720);
        engine_ = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine_->LoadSceneNow(scenes::kTutorialSceneName));
        engine_->Step(kFrame);
        controller = GameObject::FindObjectOfType<TutorialController>();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        engine_.reset();
        engine::AudioListener::pause = false;
        engine::Input::Reset();
        engine::Prefs::DeleteAll();
        engine::Application::Reset();
    }
    void Run(float seconds) { engine_->RunFor(seconds, kFrame); }
    static bool Shown(const char* name) {
        GameObject* g = GameObject::Find(name);
        return g && g->activeInHierarchy();
    }
    static bool Click(const char* name) {
        GameObject* g = GameObject::Find(name);
        auto* b = g && g->activeInHierarchy() ? g->GetComponent<engine::Button>() : nullptr;
        return b && b->SimulateClick();
    }
    // Runs until the step `index` is on (at most `seconds`), then lets the curtain lift.
    bool ReachStep(int index, float seconds) {
        for (float t = 0.0f; t < seconds && controller->currentIndex < index; t += kFrame)
            engine_->Step(kFrame);
        Run(TutorialController::kFadeSeconds + TutorialController::kHoldDarkSeconds + 0.1f);
        return controller->currentIndex == index;
    }
    float DistanceTo(const char* start) const {
        return engine::Distance(controller->transform()->position(),
                                GameObject::Find(start)->transform()->position());
    }
    // Straight to the step `index`, as the steps' scripts would move the list on.
    void SkipTo(int index) {
        while (controller->currentIndex < index) {
            const int from = controller->currentIndex;
            controller->CurrentIndexCompleted();
            ASSERT_TRUE(ReachStep(from + 1, kSwap + 0.5f));
        }
    }
    void SkipToLastStep() { SkipTo(static_cast<int>(controller->dataHolder.size()) - 1); }

    testing_support::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
    TutorialController* controller = nullptr;
};

TEST_F(TutorialSceneTest, TheStepsCompleteInOrderThroughThePlayersControls) {
    ASSERT_EQ(controller->dataHolder.size(), 7u);
    EXPECT_EQ(controller->currentIndex, 0);
    EXPECT_TRUE(Shown("StartingPanel"));
    EXPECT_TRUE(Shown("Hint1"));
    EXPECT_NEAR(DistanceTo("LookStart"), 0.0f, 0.05f);
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_FALSE(Shown("StartingPanel"));

    // 1: only a look to the right counts; fire held meanwhile does not finish the fire step ahead of time.
    engine::Input::SetVirtualButton("Fire", true);
    engine::Input::SetVirtualAxis("Mouse X", -1.0f);
    Run(3.0f);
    EXPECT_EQ(controller->currentIndex, 0) << "a look to the left";
    engine::Input::SetVirtualButton("Fire", false);
    engine::Input::SetVirtualAxis("Mouse X", 0.8f);
    ASSERT_TRUE(ReachStep(1, 4.0f));
    engine::Input::SetVirtualAxis("Mouse X", 0.0f);
    EXPECT_FALSE(Shown("Hint1"));
    EXPECT_TRUE(Shown("Hint2"));
    EXPECT_TRUE(Shown("FireButton"));
    EXPECT_FALSE(Shown("FadeCurtain")) << "the curtain is up again";

    // 2: fire held for two seconds without a break.
    engine::Input::SetVirtualButton("Fire", true);
    Run(1.0f);
    engine::Input::SetVirtualButton("Fire", false);
    Run(0.2f);
    engine::Input::SetVirtualButton("Fire", true);
    Run(1.5f);
    EXPECT_EQ(controller->currentIndex, 1) << "the count started again after the break";
    Run(0.6f);
    EXPECT_FALSE(Shown("FireButton")) << "hidden at once when the fire is held long enough";
    engine::Input::SetVirtualButton("Fire", false);
    ASSERT_TRUE(ReachStep(2, 2.0f + kSwap));

    // 3: the weapon key presses the weapon button; the rifle is drawn half-way through the equip move.
    auto* weapon = controller->GetComponent<ChangeWeaponTutorial>();
    ASSERT_NE(weapon, nullptr);
    GameObject* rifle = weapon->weapon.get();
    ASSERT_NE(rifle, nullptr);
    EXPECT_FALSE(rifle->activeSelf());
    EXPECT_TRUE(Shown("WeaponButton"));
    engine::Input::PressButtonOnce("Weapon");
    Run(0.1f);
    EXPECT_FALSE(GameObject::Find("WeaponButton")->GetComponent<engine::Button>()->interactable);
    Run(0.8f);
    EXPECT_TRUE(rifle->activeSelf());
    ASSERT_TRUE(ReachStep(3, 1.5f + kSwap));
    EXPECT_TRUE(rifle->activeSelf()) << "the rifle stays in the hand";

    // 4: the web button; the step ends 2 s after the throw.
    EXPECT_TRUE(Shown("WebTarget"));
    ASSERT_TRUE(Click("WebButton"));
    EXPECT_FALSE(Shown("WebButton"));
    Run(1.5f);
    EXPECT_EQ(controller->currentIndex, 3);
    ASSERT_TRUE(ReachStep(4, 1.5f + kSwap));

    // 5: the rope carries the robot to the mark, the stick pushed up climbs, the drop brings it down.
    const Vector3 mark = GameObject::Find("WallMark")->transform()->position();
    ASSERT_TRUE(Click("RopeButton"));
    EXPECT_FALSE(Shown("Hint5")) << "the climbing hint takes its place";
    Run(RopeTutorial::kFlightSeconds + 0.5f);
    EXPECT_LT(engine::Distance(controller->transform()->position(), mark), 0.5f);
    EXPECT_TRUE(Shown("ClimbHint"));
    engine::Input::SetVirtualAxis("Vertical", 1.0f);
    Run(0.3f);
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    EXPECT_FALSE(Shown("ClimbHint"));
    EXPECT_GT(controller->transform()->position().y, mark.y) << "climbed up the wall";
    // From the climb-up until the drop a hint says what comes: no moment on the wall without one.
    int bare = 0;
    for (float t = 0.0f; t < 2.0f; t += kFrame) {
        engine_->Step(kFrame);
        if (!Shown("HoldHint")) ++bare;
    }
    EXPECT_EQ(bare, 0) << "frames on the wall without a hint";
    ASSERT_TRUE(Click("DropButton"));
    EXPECT_FALSE(Shown("HoldHint"));
    Run(RopeTutorial::kFallSeconds + 0.2f);
    EXPECT_NEAR(DistanceTo("RopeLanding"), 0.0f, 0.05f);
    ASSERT_TRUE(ReachStep(5, kSwap + 0.5f));
    EXPECT_FALSE(controller->GetComponent<engine::Rigidbody>()->isKinematic())
        << "the robot has its weight back";
    EXPECT_NEAR(DistanceTo("DragStart"), 0.0f, 0.05f);

    // 6: the rope pulls the crate towards the robot and up.
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    const Vector3 before = crate->transform()->position();
    ASSERT_TRUE(Click("DragButton"));
    Run(0.6f);
    const Vector3 pull = crate->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(pull.y, 1.0f);
    EXPECT_LT(pull.x, 0.0f) << "towards the robot, which stands on its -X side";
    EXPECT_GT(crate->transform()->position().y, before.y);
    ASSERT_TRUE(ReachStep(6, 3.0f + kSwap));

    // 7: walking forward with the stick reaches the zone and ends the tutorial.
    EXPECT_TRUE(Shown("FinishZone"));
    engine::Input::SetVirtualAxis("Vertical", 1.0f);
    for (float t = 0.0f; t < 10.0f && !controller->completed; t += kFrame) engine_->Step(kFrame);
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    EXPECT_TRUE(controller->completed);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::TutorialDone, 0), 1);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The yard's crate comes to the robot in a short hop: it lands in front of it, neither thrown over its head
// nor behind it.
TEST_F(TutorialSceneTest, TheRopePullBringsTheCrateInFrontOfTheRobot) {
    ASSERT_TRUE(Click("StartButton"));
    SkipTo(5);
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_TRUE(crate && crate->activeInHierarchy());
    const Vector3 robot = controller->transform()->position();
    const Vector3 start = crate->transform()->position();
    auto flat = [&](const Vector3& p) {
        return engine::Distance(Vector3(p.x, 0, p.z), Vector3(robot.x, 0, robot.z));
    };
    ASSERT_TRUE(Click("DragButton"));
    float highest = start.y;
    for (float t = 0.0f; t < 3.0f; t += kFrame) {
        engine_->Step(kFrame);
        highest = std::max(highest, crate->transform()->position().y);
    }
    const Vector3 end = crate->transform()->position();
    EXPECT_GT(highest - start.y, 0.3f) << "the rope lifts it off the ground";
    EXPECT_LT(highest - start.y, 2.5f) << "a hop, not a throw over the robot's head";
    EXPECT_LT(flat(end), 0.6f * flat(start)) << "it came most of the way";
    EXPECT_GT(end.x, robot.x + 0.5f) << "it stays in front of the robot, which faces +X";
    EXPECT_LT(end.y, 1.0f) << "it lies on the ground again";
}

// Each way into the pause stops the yard (time, sounds, the controls) until the player resumes; the app
// coming back from the background leaves it paused.
TEST_F(TutorialSceneTest, ThePauseHoldsTheYardUntilResumed) {
    ASSERT_TRUE(Click("StartButton"));
    Run(0.2f);
    auto* pause = GameObject::FindObjectOfType<TutorialPause>();
    ASSERT_NE(pause, nullptr);
    auto escape = [&] {
        engine::Input::PressButtonOnce("Cancel");
        Run(0.05f);
    };
    auto resume = [&] { EXPECT_TRUE(Click("ResumeButton")); };
    struct Case {
        const char* how;
        std::function<void()> pause, resume;
    };
    const Case cases[] = {
        {"the HUD's pause button, then RESUME", [&] { EXPECT_TRUE(Click("PauseButton")); }, resume},
        {"Escape (a phone's back key), then Escape again", escape, escape},
        {"Escape, then RESUME", escape, resume},
        {"the app to the background and back, then RESUME",
         [&] {
             engine::Application::OnBackground();
             Run(0.1f);
             engine::Application::OnForeground();
             Run(0.1f);
         },
         resume},
    };
    engine::Transform* robot = controller->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.pause();
        EXPECT_TRUE(pause->paused);
        EXPECT_TRUE(Shown("TutorialPausePanel"));
        EXPECT_FALSE(Shown("HUD")) << "the controls are put away";
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(engine::AudioListener::pause) << "the sounds hold";
        const Vector3 before = robot->position();
        engine::Input::SetVirtualAxis("Vertical", 1.0f);
        engine::Input::SetVirtualAxis("Mouse X", 0.8f);  // a look to the right would finish the first step
        Run(1.0f);
        engine::Input::SetVirtualAxis("Mouse X", 0.0f);
        EXPECT_LT(engine::Distance(robot->position(), before), 0.01f) << "nothing moves while paused";
        EXPECT_TRUE(pause->paused);

        c.resume();
        Run(0.05f);
        EXPECT_FALSE(pause->paused);
        EXPECT_FALSE(Shown("TutorialPausePanel"));
        EXPECT_TRUE(Shown("PauseButton"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(engine::AudioListener::pause);
        Run(0.6f);
        EXPECT_GT(engine::Distance(robot->position(), before), 0.2f) << "the robot walks again";
        engine::Input::SetVirtualAxis("Vertical", 0.0f);
        Run(0.3f);
        robot->SetPosition(GameObject::Find("LookStart")->transform()->position());
    }
    EXPECT_EQ(controller->currentIndex, 0) << "a look behind the pause card counted for the first step";
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(TutorialSceneTest, ThePauseCardsMainMenuLeavesForTheMenuWithTimeRunning) {
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(Click("MainMenuButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
    engine_->Step(kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), TutorialPause::kMenuScene);
}

TEST_F(TutorialSceneTest, TheZoneStoresTheTutorialOnceAndStartGameOpensTheGame) {
    SkipToLastStep();
    GameObject* zone = GameObject::Find("FinishZone");
    ASSERT_NE(zone, nullptr);
    engine::Transform* robot = controller->transform();
    auto enterZone = [&] {
        robot->SetPosition(zone->transform()->position() + Vector3(0.0f, 0.1f, 0.0f));
        Run(0.3f);
    };
    enterZone();
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::TutorialDone, 0), 1);
    // Walked out and in again: the key is not written a second time.
    engine::Prefs::DeleteKey(PrefKeys::TutorialDone);
    robot->SetPosition(GameObject::Find("ZoneStart")->transform()->position());
    Run(0.3f);
    enterZone();
    EXPECT_FALSE(engine::Prefs::HasKey(PrefKeys::TutorialDone));

    EXPECT_FALSE(Shown("TutorialComplete"));
    Run(TutorialController::kFinishDelaySeconds);
    ASSERT_TRUE(Shown("TutorialComplete"));
    // Nothing to pause over the completion panel: Escape leaves it as it is.
    engine::Input::PressButtonOnce("Cancel");
    Run(0.1f);
    EXPECT_FALSE(Shown("TutorialPausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scenes::kTutorialSceneName);
    ASSERT_TRUE(Click("StartGameButton"));
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_FALSE(Shown("TutorialComplete"));
    engine_->Step(kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
}

}  // namespace
