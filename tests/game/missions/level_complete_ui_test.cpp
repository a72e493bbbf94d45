// The result screen: awards of a win and of a failure, stars, the title, the buttons after the countdown on
// real time while the game is paused, one award per opening and the double-coins reward.
#include <gtest/gtest.h>

#include <cmath>

#include "../level/level_fixture.h"

using namespace game_test;

namespace {

// Builds on the level fixture, which supplies the manager, the UI objects and the helpers for
// coins and time. A test sets the outcome with Played, opens the result screen with Open and then
// lets real time pass with RunReal, since the award is paid some time after the opening.
class LevelCompleteUITest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        BuildLevel(0);
        // Read after the level is built, so later checks compare against the balance the level
        // really starts with.
        startCoins = Coins();
    }
    // The level as played: `seconds` between the mission's start and the end (or the failure).
    void Played(float seconds, bool failed) {
        // The start is not zero, so a bonus taken from the end time alone would come out wrong:
        // 61.9 seconds are stored as 10.0 and 71.9.
        manager->startingTime = 10.0f;
        manager->endingTime = 10.0f + seconds;
        manager->isLevelFailed = failed;
    }
    void Open() { ui->UIHandler(UIState::levelComplete); }
    int startCoins = 0;
};

TEST_F(LevelCompleteUITest, AwardsOfAWinAndAFailure) {
    // The time bonus is 5 coins for each full second: 61.9 counts as 61 and gives 305, and 0.9
    // gives 0 where 0.9 * 5 would leave 4. A win adds 500 and 600, so 305 + 500 + 600 = 1405; a
    // failure keeps the time bonus alone.
    struct Case {
        float seconds;
        bool failed;
        int time, level, reward, total;
    } cases[] = {{61.9f, false, 305, 500, 600, 1405},
                 {20.0f, true, 100, 0, 0, 100},
                 {0.0f, false, 0, 500, 600, 1100},
                 {0.9f, true, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.failed ? " failed" : " won"));
        // Taken anew for each case, because the coins of the earlier ones stay in the balance.
        const int before = Coins();
        Played(c.seconds, c.failed);
        Open();
        RunReal(2.5f);
        EXPECT_EQ(resultUI->time->text, std::to_string(c.time));
        EXPECT_EQ(resultUI->level->text, std::to_string(c.level));
        EXPECT_EQ(resultUI->rewarde->text, std::to_string(c.reward));
        EXPECT_EQ(resultUI->totalCoins_C->text, std::to_string(c.total));
        EXPECT_EQ(resultUI->totalCoins, c.total);
        EXPECT_EQ(Coins(), before + c.total);
        EXPECT_EQ(Saved().find("money")->asInt(), before + c.total) << "written to the save file";
        // Closes the screen, so the next case opens it afresh and is paid again.
        ui->ResetAll();
    }
}

TEST_F(LevelCompleteUITest, AWinShowsThreeStarsOneByOne) {
    Played(30.0f, false);
    Open();
    auto shown = [&] {
        int n = 0;
        for (auto& s : resultUI->stars) n += s->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // The stars come about half a second apart. The checks fall at 0.55, 1.05 and 1.55 seconds,
    // shortly after each is due.
    RunReal(0.55f);
    EXPECT_EQ(shown(), 1);
    RunReal(0.5f);
    EXPECT_EQ(shown(), 2);
    RunReal(0.5f);
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(resultUI->titleText->gameObject()->activeSelf());
    EXPECT_EQ(resultUI->titleText->text, "LEVEL COMPLETE");
    EXPECT_TRUE(resultUI->nextButton->activeSelf());
}

TEST_F(LevelCompleteUITest, AFailureIsTitledLevelFailedWithoutStarsOrContinue) {
    Played(20.0f, true);
    Open();
    EXPECT_EQ(resultUI->titleBG->text, "LEVEL FAILED");
    EXPECT_EQ(resultUI->titleText->text, "LEVEL FAILED");
    EXPECT_EQ(resultUI->time->text, "100") << "the time bonus is written at once";
    // Read before time passes: the time bonus already stands at 100 while the total is still 0.
    EXPECT_EQ(resultUI->total->text, "0");
    EXPECT_FALSE(resultUI->nextButton->activeSelf());
    RunReal(3.0f);
    for (auto& s : resultUI->stars) EXPECT_FALSE(s->activeSelf());
    // 20 full seconds at 5 coins each.
    EXPECT_EQ(Coins(), startCoins + 100);
}

TEST_F(LevelCompleteUITest, ButtonsComeUpOnRealTimeWhileTheGameIsPaused) {
    Played(61.9f, false);
    // With the time scale at zero, anything that waited on game time would never come up.
    engine::Time::SetTimeScale(0.0f);
    Open();
    // The real time at which each countdown label first shows, and when the award and the buttons come.
    std::vector<std::pair<std::string, float>> labels{{countdown->AdText->text, 0.0f}};
    // -1 means not seen yet, so each variable keeps the first moment its condition holds.
    float awardAt = -1, rowAt = -1, buttonsAt = -1, adHiddenAt = -1;
    // Six seconds in single frames, enough to pass the last event at 4.5 seconds.
    for (int frame = 1; frame <= 60 * 6; ++frame) {
        RunReal(kFrame);
        const float t = frame * kFrame;
        if (countdown->AdText->text != labels.back().first) labels.emplace_back(countdown->AdText->text, t);
        if (awardAt < 0 && Coins() != startCoins) awardAt = t;
        if (rowAt < 0 && resultUI->buttons->activeSelf()) rowAt = t;
        if (buttonsAt < 0 && countdown->Buttons->activeSelf()) buttonsAt = t;
        if (adHiddenAt < 0 && !countdown->Ad->activeSelf()) adHiddenAt = t;
    }
    const std::pair<const char*, float> expected[] = {
        {"Showing Ad After: 3", 0.0f}, {"Showing Ad After: 2", 1.0f}, {"Showing Ad After: 1", 2.0f}};
    // An ASSERT, because the loop below indexes the expected labels by the number of labels found.
    ASSERT_EQ(labels.size(), std::size(expected));
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].first, expected[i].first);
        EXPECT_NEAR(labels[i].second, expected[i].second, 2 * kFrame) << labels[i].first;
    }
    // Two frames of tolerance, about 0.033 seconds, absorb the frame in which a wait happens to
    // end.
    EXPECT_NEAR(adHiddenAt, 3.0f, 2 * kFrame);
    EXPECT_NEAR(awardAt, 1.95f, 2 * kFrame);
    EXPECT_NEAR(rowAt, 1.95f, 2 * kFrame);
    EXPECT_NEAR(buttonsAt, 4.5f, 2 * kFrame);
    EXPECT_EQ(Coins(), startCoins + 1405);
    // The countdown and the award leave the game paused; resuming is left to the buttons.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Has("1994: After three second delay"));
}

TEST_F(LevelCompleteUITest, EachOpeningPaysOnceAndStartsAfresh) {
    Played(10.0f, false);
    Open();
    RunReal(1.0f);
    // One second is well before the award at about 1.95 seconds. The three seconds after it show
    // that closing also stops the pending payment.
    ui->ResetAll();  // closed before its award: nothing paid
    RunReal(3.0f);
    EXPECT_EQ(Coins(), startCoins);
    Open();
    EXPECT_FALSE(countdown->Buttons->activeSelf());
    RunReal(8.0f);
    // Ten seconds give 50, and 50 + 500 + 600 = 1150. Eight seconds of waiting leave room for a
    // second payment, which must not come.
    EXPECT_EQ(Coins(), startCoins + 1150);
}

TEST_F(LevelCompleteUITest, DoubleCoinsPaysTheTotalAgainFiveSecondsLaterForEveryPress) {
    Played(61.9f, false);
    Open();
    RunReal(5.0f);
    ASSERT_EQ(Coins(), startCoins + 1405);
    resultUI->DoubleCoinsViedoClick();
    // 4.9 and then 0.2 more seconds enclose the five-second delay from both sides.
    RunReal(4.9f);
    EXPECT_EQ(Coins(), startCoins + 1405);
    EXPECT_TRUE(resultUI->doubleCoinsPanel->activeSelf());
    RunReal(0.2f);
    EXPECT_EQ(Coins(), startCoins + 2 * 1405);
    EXPECT_FALSE(resultUI->doubleCoinsPanel->activeSelf());
    resultUI->DoubleCoinsViedoClick();
    // Two presses in the same moment each start their own delay and each pay 1405. The balance
    // goes from two totals to four.
    resultUI->DoubleCoinsViedoClick();
    RunReal(5.1f);
    EXPECT_EQ(Coins(), startCoins + 4 * 1405);
}

TEST_F(LevelCompleteUITest, TheButtonsLeadToTheManagersSceneChanges) {
    engine::SceneManager::RegisterScene("Sandbox.LevelUnderTest", -1, [](engine::Scene&) {});
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, 4);
    // Paused first, so the time scale of 1 checked after retry must have been set by that button.
    // It is paused again before home for the same reason.
    engine::Time::SetTimeScale(0.0f);
    resultUI->continuePressed();
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 5);
    resultUI->retryPressed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::Time::SetTimeScale(0.0f);
    resultUI->homeButtonPressed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// TimeBonus is static, so it is tested without building a level.
TEST(LevelCompleteAward, TheTimeBonusNeverGoesNegativeOrOverflows) {
    EXPECT_EQ(LevelCompleteUI::TimeBonus(61.9f), 305);
    EXPECT_EQ(LevelCompleteUI::TimeBonus(-5.0f), 0);
    // NaN has no integer value, and converting it to int is undefined in C++, so it has to be
    // caught before the conversion.
    EXPECT_EQ(LevelCompleteUI::TimeBonus(std::nanf("")), 0);
    // 1e12 seconds would give 5e12 coins, far beyond an int, so the result stops at the largest
    // int.
    EXPECT_EQ(LevelCompleteUI::TimeBonus(1e12f), 2147483647);
}

}  // namespace
