// The fighting arena as a player meets it: the fight screen opens with the first wave of three, each wave
// follows the last one's fall, the last blow plays in slow motion and then the level-complete panel offers
// the city and a restart (and the time runs normally again); a knocked-out robot gets the game-over screen
// and no level complete; offline the arena opens on the no-internet notice, which OK closes; the bull ride
// swaps the robot for the bull and back, and the BULL button waits out its cool-down.
#include "scenes/beatemup/beatemup_scene.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/ui/ui.h"
#include "game/level/enemy_wave_system.h"
#include "game/player/bull_controller.h"
#include "packages/beatemup/fighter_unit.h"
#include "scenes/beatemup/bull_ride.h"
#include "support/test_support.h"

namespace {

using engine::GameObject;
// Fixed step for every run in this file: 0.1 s is about six frames, so waits are counted in frames
// and not in wall-clock time.
constexpr float kFrame = 1.0f / 60.0f;

// The engine is not built in SetUp but in Open, so a test can first change the application state
// that the scene meets while loading. Application and Input are static and outlive a test, hence
// the reset on both sides of each one.
class BeatemupSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scenes::RegisterBeatumupScene(); }
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Canvas::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        // Has to come before engine_.reset(), after which the condition would be false. It covers
        // a test that ends while the slow motion still runs.
        if (engine_) engine::Time::SetTimeScale(1.0f);
        engine_.reset();
        engine::Application::Reset();
        engine::Input::Reset();
    }
    // Returns void because the ASSERT macros need it. The one frame before the lookup means the
    // tests read the scene after its first step, not as it was just loaded.
    void Open() {
        engine_ = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine_->LoadSceneNow("BeatumupGameplay"));
        engine_->Step(kFrame);
        waves = GameObject::FindObjectOfType<EnemyWaveSystem>();
        ASSERT_NE(waves, nullptr);
    }
    // False for a name that is not found as well as for an object switched off, by itself or
    // through a parent.
    static bool Shown(const char* name) {
        GameObject* g = GameObject::Find(name);
        return g && g->activeInHierarchy();
    }
    void RunFor(float seconds) { engine_->RunFor(seconds, kFrame); }

    // Built with the fixture, so it is already listening when Open loads the scene.
    testing_support::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
    // Borrowed from the loaded scene and set by Open; not to be used once engine_ is reset.
    EnemyWaveSystem* waves = nullptr;
};

TEST_F(BeatemupSceneTest, WavesFollowEachOtherAndTheLastOneOpensTheLevelComplete) {
    Open();
    EXPECT_TRUE(Shown("Gameplay"));
    EXPECT_FALSE(Shown("InternetPanel"));
    EXPECT_EQ(waves->currentWave, 0);
    EXPECT_EQ(waves->enemiesLeft, 3);
    EXPECT_EQ(static_cast<int>(GameObject::FindGameObjectsWithTag("Enemy").size()), 3);

    // Taken from the scene's own list, so adding or removing waves needs no change here.
    const int total = static_cast<int>(waves->EnemyWaves.size());
    for (int wave = 0; wave < total; ++wave) {
        ASSERT_EQ(waves->currentWave, wave);
        waves->KillCurrentWave();
        EXPECT_EQ(waves->enemiesLeft, 0);
        // No wait after the last wave: with three waves the loop waits after waves 0 and 1 and
        // leaves right after the kill in wave 2. A wait there would use up the slow motion checked
        // below.
        if (wave + 1 < total) {
            RunFor(waves->secondsBetweenWaves + 0.2f);
            EXPECT_EQ(waves->enemiesLeft, waves->EnemyWaves[wave + 1].count);
        }
    }
    // Short on purpose, to land inside the effect before it ends.
    RunFor(0.1f);
    EXPECT_NEAR(engine::Time::timeScale(), waves->slowMotionScale, 1e-6f) << "the last blow in slow motion";
    EXPECT_FALSE(Shown("LEveCompletepanel"));
    RunFor(waves->effectDuration + 0.3f);  // virtual clock: real time runs with the frames
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(waves->completed);
    EXPECT_TRUE(Shown("LEveCompletepanel"));
    EXPECT_FALSE(Shown("Gameplay"));
    EXPECT_TRUE(log.Has("Beat-'em-up arena cleared"));

    GameObject* city = GameObject::Find("LEveCompletepanel")->FindChild("Card/CityButton");
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(city->GetComponent<engine::Button>()->SimulateClick());
    RunFor(0.1f);
    EXPECT_TRUE(log.HasError("DuskwebGamePlay"))
        << "the city is not registered in this test; its load is asked";
}

TEST_F(BeatemupSceneTest, AKnockedOutRobotGetsTheGameOverScreenAndNoLevelComplete) {
    Open();
    auto* hero = GameObject::Find("ArenaRobot")->GetComponent<pkg::FighterUnit>();
    // Damage equal to the current health fells the robot in one blow, whatever health the scene
    // gives it.
    hero->TakeHit(hero->health, hero->transform()->position().x + 1.0f);
    RunFor(0.2f);
    EXPECT_TRUE(waves->failed);
    EXPECT_TRUE(Shown("GameOver"));
    // The wave falls after the robot did; even with five seconds to react, the defeat must stand.
    waves->KillCurrentWave();
    RunFor(5.0f);
    EXPECT_FALSE(waves->completed);
    EXPECT_FALSE(Shown("LEveCompletepanel"));
}

TEST_F(BeatemupSceneTest, OfflineTheArenaOpensOnTheNoInternetNoticeWhichOkCloses) {
    // After SetUp's reset, which would come too early to undo it, and before Open, so the arena is
    // already offline when it loads.
    engine::Application::SetOffline(true);
    Open();
    EXPECT_TRUE(Shown("InternetPanel"));
    EXPECT_TRUE(Shown("Gameplay")) << "the fight goes on behind the notice";
    GameObject* ok = GameObject::Find("InternetPanel")->FindChild("Card/OkButton");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<engine::Button>()->SimulateClick();
    RunFor(0.1f);
    EXPECT_FALSE(Shown("InternetPanel"));
}

TEST_F(BeatemupSceneTest, TheBullRideSwapsTheRobotForTheBullAndBackThenCoolsDown) {
    Open();
    auto* ride = GameObject::FindObjectOfType<scenes::BullRide>();
    ASSERT_NE(ride, nullptr);
    GameObject* robot = GameObject::Find("ArenaRobot");
    // The argument lets the search include inactive objects; the bull is switched off until the
    // ride starts.
    auto* bull = GameObject::FindObjectOfType<BullController>(true);
    ASSERT_NE(bull, nullptr);
    EXPECT_FALSE(bull->gameObject()->activeSelf());

    engine::Button* button = GameObject::Find("BullButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(button->SimulateClick());
    RunFor(0.1f);
    EXPECT_TRUE(ride->riding);
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_TRUE(bull->gameObject()->activeSelf());
    EXPECT_TRUE(bull->gameObject()->CompareTag("Player"));
    EXPECT_FALSE(button->interactable);

    // Held through the whole ride, so the position check below is about where the bull ended up,
    // not where it began.
    engine::Input::SetVirtualAxis("Vertical", 1.0f);
    // With the 0.1 s already run since the click, this ends about 0.3 s past the ride. The
    // cool-down must be longer than that for the "cooling down" check to hold.
    RunFor(ride->rideSeconds + 0.2f);
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    EXPECT_FALSE(ride->riding);
    EXPECT_TRUE(robot->activeSelf());
    EXPECT_FALSE(bull->gameObject()->activeSelf());
    EXPECT_NEAR(robot->transform()->position().x, bull->transform()->position().x, 0.01f)
        << "the robot gets off where the bull stands";
    EXPECT_FALSE(button->interactable) << "cooling down";
    RunFor(ride->cooldownSeconds + 0.2f);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
