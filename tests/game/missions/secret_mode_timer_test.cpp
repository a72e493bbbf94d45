// The countdowns to the beat-'em-up mode: the "mm:ss" reading, the unlock at zero (at once from a start of
// 0), the second unlock's close button and 120 s round, and the button that becomes usable.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/io/prefs.h"
#include "engine/ui/ui.h"
#include "game/missions/secret_mode_timer.h"
#include "game/missions/secret_mode_timer1.h"
#include "support/test_support.h"

namespace {

// Steps the engine by hand at 60 frames a second and checks two countdowns against it. The fixture
// builds a small UI tree, `Timer` puts a wired SecretModeTimer on its root, and `Frames` moves the
// clock, so a test can read panels, label and stored settings after a known time. The
// PlaySecondTime setting carries over from one visit to the next and decides whether an unlock
// counts as the first or a later one.
constexpr float kFrame = 1.0f / 60.0f;

// The reading adds one second, then drops the fraction: 125.2 becomes 126.2 and reads 02:06, while
// -0.5 becomes 0.5 and reads 00:00. Minutes do not roll over into hours, so 3599 reads 60:00.
TEST(SecretModeTimeText, ReadsMinutesAndSecondsCountedUpByOneSecond) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{59.5f, "01:00"}, {125.2f, "02:06"}, {0.0f, "00:01"},   {-0.5f, "00:00"},
                 {90.0f, "01:31"}, {58.99f, "00:59"}, {3599.0f, "60:00"}};
    for (const Case& c : cases) EXPECT_EQ(SecretModeTimeText(c.seconds), c.text) << c.seconds;
}

class SecretModeTimerTest : public ::testing::Test {
protected:
    SecretModeTimerTest() {
        // Settings are reached through static calls, so a PlaySecondTime left behind by another
        // test would turn a first unlock into a second one.
        engine::Prefs::DeleteAll();
        root = engine::CreateUIObject("SecretMode", nullptr);
        panel = engine::CreateUIObject("ModePanel", root);
        close = engine::CreateUIObject("CloseButton", root);
        label = engine::CreateUIObject("Time", root)->AddComponent<engine::Text>();
        panel->SetActive(false);
        close->SetActive(false);
    }
    ~SecretModeTimerTest() override { engine::Prefs::DeleteAll(); }
    SecretModeTimer* Timer(float seconds) {
        // The fields are set after AddComponent, so nothing the timer does while being added can
        // rely on them.
        auto* timer = root->AddComponent<SecretModeTimer>();
        timer->SecretModeTime = seconds;
        timer->ModePanel = panel;
        timer->closebtn = close;
        timer->timeText = label;
        return timer;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    testing_support::LogCapture log;
    // Declared after `log`, so it is destroyed first and the capture outlives the engine's
    // shutdown.
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* close = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(SecretModeTimerTest, AStartOfZeroUnlocksInTheFirstFrameAndSetsNormalSpeed) {
    engine::Time::SetTimeScale(0.5f);
    Timer(0.0f);
    // No frame has run yet: the speed went from 0.5 to 1 while the component was being added.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "switching it on";
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("PlaySecondTime", 0), 1);
    EXPECT_FALSE(close->activeSelf()) << "no close button the first time";
}

TEST_F(SecretModeTimerTest, CountsDownOnGameTimeAndHoldsWhilePaused) {
    SecretModeTimer* timer = Timer(2.0f);
    // Half a second goes, and the remaining 1.5 s reads 00:02.
    Frames(30);
    EXPECT_EQ(label->text, "00:02");
    engine::Time::SetTimeScale(0.0f);
    Frames(200);
    EXPECT_FALSE(panel->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    // The paused frames took nothing off, so 1.5 s, or 90 frames, are still due; five more allow
    // for rounding.
    Frames(95);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_EQ(timer->SecretModeTime, 0.0f);
}

TEST_F(SecretModeTimerTest, TheSecondUnlockShowsTheCloseButtonWhichStartsTwoMoreMinutes) {
    engine::Prefs::SetInt("PlaySecondTime", 1);  // unlocked in an earlier visit
    SecretModeTimer* timer = Timer(0.0f);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(close->activeSelf());
    EXPECT_EQ(timer->SecretModeTime, 120.0f);
    EXPECT_FALSE(timer->timerIsRunning);
    timer->onCloseBtnPressed();
    // 119.5 s are left, which reads 02:00.
    Frames(30);
    EXPECT_TRUE(timer->timerIsRunning);
    EXPECT_EQ(label->text, "02:00");
}

TEST_F(SecretModeTimerTest, TheButtonVariantMakesItsButtonUsableAndHidesItsPanel) {
    panel->SetActive(true);
    auto* button = engine::CreateUIObject("Button", root)->AddComponent<engine::Button>();
    button->interactable = false;
    auto* timer = root->AddComponent<SecretModeTimer1>();
    timer->SecretModeTime = 1.0f;
    timer->ModePanel = panel;
    timer->secretmode_btn = button;
    timer->timeText = label;
    Frames(30);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(label->text, "00:01");
    // 62 frames in all, just past the 60 that one second takes.
    Frames(32);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("PlaySecondTime", 0), 0) << "this variant keeps no setting";
    timer->PlayBeatumgamplay();
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
