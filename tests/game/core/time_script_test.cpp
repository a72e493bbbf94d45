// The level countdown: its labels, the single failure when it runs out, the pause, and the manager's start,
// reset and switch-off.
#include <gtest/gtest.h>

#include "../level/level_fixture.h"

using namespace game_test;

namespace {

TEST(TimeScriptLabel, WholeMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        float seconds;
        const char* label;
    } cases[] = {{65.5f, "1:5"}, {9.9f, "0:9"},    {0.4f, "0:0"},    {-0.5f, "0:0"},
                 {-3.0f, "0:0"}, {600.0f, "10:0"}, {59.99f, "0:59"}, {3599.0f, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(TimeScript::Label(c.seconds), c.label) << c.seconds;
}

class TimeScriptTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        BuildLevel(0);
    }
};

TEST_F(TimeScriptTest, CountsDownTheLabelAndFailsTheLevelOnceAtZero) {
    timeManager->StartTime(65.55f);
    EXPECT_TRUE(timeManager->timer->activeSelf());
    RunReal(kFrame);
    EXPECT_EQ(timeScript->timerText->text, "1:5");
    timeScript->time = 9.95f;
    RunReal(kFrame);
    EXPECT_EQ(timeScript->timerText->text, "0:9");

    int fails = 0;
    timeScript->time = 0.01f;
    RunReal(kFrame);  // the failing frame: time between -1 and 0
    EXPECT_LT(timeScript->time, 0.0f);
    EXPECT_GT(timeScript->time, -1.0f);
    EXPECT_EQ(timeScript->timerText->text, "0:0");
    EXPECT_TRUE(timeScript->timeUp);
    EXPECT_TRUE(manager->isLevelFailed);
    EXPECT_EQ(manager->levelFail, LevelFailReason::timeUp);
    EXPECT_EQ(ShownPanel(), "Revive");

    // The countdown stops: nothing more is counted or failed, even with the game running again.
    manager->isLevelFailed = false;
    engine::Time::SetTimeScale(1.0f);
    const float left = timeScript->time;
    RunReal(2.0f);
    EXPECT_EQ(timeScript->time, left);
    fails += manager->isLevelFailed ? 1 : 0;
    EXPECT_EQ(fails, 0);
}

TEST_F(TimeScriptTest, APausedGameDoesNotCountDown) {
    timeManager->StartTime(30.0f);
    engine::Time::SetTimeScale(0.0f);
    RunReal(10.0f);
    EXPECT_FLOAT_EQ(timeScript->time, 30.0f);
    engine::Time::SetTimeScale(1.0f);
    RunReal(1.0f);
    EXPECT_NEAR(timeScript->time, 29.0f, 0.02f);
}

TEST_F(TimeScriptTest, AnInactiveTimerDoesNotCount) {
    timeScript->time = 5.0f;
    RunReal(6.0f);
    EXPECT_FALSE(timeScript->timeUp);
    EXPECT_FLOAT_EQ(timeScript->time, 5.0f);
}

TEST_F(TimeScriptTest, ResetRunsATimerThatRanOutAgainAndTurnOffHidesIt) {
    timeManager->StartTime(0.01f);
    RunReal(kFrame);
    ASSERT_TRUE(timeScript->timeUp);
    // Back in play (as after a revive): the HUD that holds the timer shows again.
    ui->UIHandler(UIState::gamePlay);
    engine::Time::SetTimeScale(1.0f);

    timeManager->StartTime(10.0f);  // a start does not clear the time-up flag
    RunReal(1.0f);
    EXPECT_FLOAT_EQ(timeScript->time, 10.0f);

    timeManager->Reset(20.0f);
    EXPECT_FALSE(timeScript->timeUp);
    EXPECT_FLOAT_EQ(timeManager->time, 20.0f);
    RunReal(1.0f);
    EXPECT_NEAR(timeScript->time, 19.0f, 0.02f);

    timeManager->TurnOff();
    EXPECT_FALSE(timeManager->timer->activeSelf());
    timeManager->Reset(5.0f);
    EXPECT_FALSE(timeManager->timer->activeSelf()) << "a reset keeps the timer hidden";
    timeScript->ResetTime(7.0f);
    EXPECT_FLOAT_EQ(timeScript->time, 7.0f);
    EXPECT_FALSE(timeScript->timeUp);
}

TEST_F(TimeScriptTest, ATimerWithoutItsScriptIsReported) {
    timeManager->timer = engine::GameObject::Create("Bare");
    timeManager->StartTime(5.0f);
    EXPECT_TRUE(log.HasError("no TimeScript"));
}

}  // namespace
