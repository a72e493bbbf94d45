// The in-level game manager: points and completion by mode, the revive offer and the second failure, the
// open-world ad timer, the rating prompt, the unlocked levels, the score record, the closest enemy and the
// violence event.
#include <gtest/gtest.h>

#include "engine/io/application.h"
#include "game/core/kilometers_handler.h"
#include "level_fixture.h"

using namespace game_test;

namespace {

class LocalGameManagerTest : public LevelTest {
protected:
    // The target has to be in place before the mission is passed to RegisterSemiMission, which
    // reads it there and may even complete the level on the spot.
    FakeMission* AddMission(int target) {
        auto* mission = engine::GameObject::Create("Mission")->AddComponent<FakeMission>();
        mission->totalPointToCollect = target;
        return mission;
    }
};

// ---- points --------------------------------------------------------------------------------------------

TEST_F(LocalGameManagerTest, CareerPointsClampAtTheTargetAndCompleteOnce) {
    BuildLevel(0);
    FakeMission* mission = AddMission(1000);
    manager->RegisterSemiMission(mission);
    EXPECT_EQ(manager->textPoints->text, "0/1000");

    // 990 stays below the target of 1000. The next 20 would make 1010, which is clamped to 1000
    // and sets completed.
    manager->AddPoints(990);
    EXPECT_FALSE(manager->completed);
    EXPECT_EQ(manager->textPoints->text, "990/1000");
    manager->AddPoints(20);
    EXPECT_TRUE(manager->completed);
    EXPECT_EQ(manager->currentPoint, 1000);
    EXPECT_EQ(manager->textPoints->text, "1000/1000");
    manager->AddPoints(500);  // no second end-of-level routine, no overflow
    EXPECT_EQ(manager->currentPoint, 1000);

    // The two waits stand on either side of the 4 s delay: 3.9 s is too early, 4.1 s is past it.
    // The further 10 s below would bring out a second call to the mission.
    RunReal(3.9f);
    EXPECT_EQ(mission->completions, 0) << "the mission hears of it 4 s later";
    RunReal(0.2f);
    EXPECT_EQ(mission->completions, 1);
    EXPECT_FALSE(manager->mission) << "the mission is forgotten";
    RunReal(10.0f);
    EXPECT_EQ(mission->completions, 1);
}

// The same target of 1000 is registered as in career, but 900 + 600 gives 1500: no clamp, no
// "/1000" in the label and no completion.
TEST_F(LocalGameManagerTest, OutsideCareerTheBareNumberGrowsAndNeverCompletes) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        BuildLevel(mode);
        manager->RegisterSemiMission(AddMission(1000));
        manager->AddPoints(900);
        manager->AddPoints(600);
        EXPECT_EQ(manager->currentPoint, 1500);
        EXPECT_EQ(manager->textPoints->text, "1500");
        EXPECT_FALSE(manager->completed);
        // The loop builds a level per case, so the engine and the game data are set up anew.
        // Otherwise the next BuildLevel would add its objects to those of the previous case.
        StartRunAndLoad();  // a fresh engine for the next mode
    }
}

// Registering compares the points with the target by itself: 0 points already meet a target of 0,
// so completion comes without a call to AddPoints.
TEST_F(LocalGameManagerTest, AZeroTargetCompletesAtOnce) {
    BuildLevel(0);
    manager->RegisterSemiMission(AddMission(0));
    EXPECT_TRUE(manager->completed);
    EXPECT_EQ(manager->textPoints->text, "0/0");
}

TEST_F(LocalGameManagerTest, RegisteringKeepsThePointsAndStartsThePlayClock) {
    BuildLevel(0);
    // Points may arrive before the mission does. Registering changes the target but not the
    // points, and the play clock starts at that moment, about 2 s into the level, instead of at
    // the level's start.
    manager->AddPoints(300);
    RunReal(2.0f);
    const double registeredAt = engine::Time::time();
    manager->RegisterSemiMission(AddMission(1000));
    EXPECT_EQ(manager->currentPoint, 300);
    EXPECT_TRUE(manager->missionRegisteed);
    EXPECT_FLOAT_EQ(manager->startingTime, static_cast<float>(registeredAt));
}

TEST_F(LocalGameManagerTest, AMissionWithoutATargetKeepsTheDefaultWithOneError) {
    BuildLevel(0);
    // This component has no totalPointToCollect to read, so the manager stays at its default of
    // 1000 and logs an error naming the field.
    auto* notAMission = engine::GameObject::Create("Thing")->AddComponent<KilometersHandler>();
    manager->RegisterSemiMission(notAMission);
    EXPECT_EQ(manager->totalPointToCollect, 1000);
    EXPECT_TRUE(log.HasError("totalPointToCollect"));
}

TEST_F(LocalGameManagerTest, ReachingThePointsWithoutAMissionStillEndsTheLevel) {
    BuildLevel(0);
    // With no mission there is no completion callback to call OnComplete, which is how FakeMission
    // ends the level, so the manager has to reach the result by itself.
    manager->AddPoints(1000);
    EXPECT_TRUE(manager->completed);
    RunReal(4.1f + 4.0f + 6.0f);  // end-of-level wait, the objective check, the objective panel's hold
    EXPECT_EQ(ShownPanel(), "Result");
}

// ---- failure and revive --------------------------------------------------------------------------------

TEST_F(LocalGameManagerTest, FirstCareerFailureFreezesTimeAndOffersTheReviveSecondGoesStraightToFailed) {
    BuildLevel(0);
    RunReal(1.0f);
    manager->Fail(LevelFailReason::healthDown);
    EXPECT_TRUE(manager->isLevelFailed);
    // The offer slows time almost to a stop instead of setting it to 0, the value that a pause and
    // a final failure use.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.00001f);
    EXPECT_EQ(ShownPanel(), "Revive");

    // Time runs again at once, but the revive itself follows 1 s later: not yet at 0.9 s, done at
    // 1.1 s. Until then isLevelFailed stays set.
    manager->OnWacthVideo();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    RunReal(0.9f);
    EXPECT_FALSE(manager->isRevived) << "the revive waits 1 s of real time";
    RunReal(0.2f);
    EXPECT_TRUE(manager->isRevived);
    EXPECT_FALSE(manager->isLevelFailed);
    EXPECT_EQ(ShownPanel(), "HUD");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The revive has been used, so this failure is final. It shows the result panel, the same one
    // a win uses, with its heading changed from "LEVEL COMPLETE" to "LEVEL FAILED".
    manager->Fail(LevelFailReason::timeUp);
    EXPECT_EQ(ShownPanel(), "Result");
    EXPECT_EQ(manager->LevelFailPanelHeading->text, "LEVEL FAILED");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    RunReal(5.0f);
    EXPECT_EQ(ShownPanel(), "Result") << "no revive offer the second time";
}

TEST_F(LocalGameManagerTest, WatchingAVideoRevivesOnlyAfterALostHealth) {
    BuildLevel(0);
    // The reason given to Fail decides what the video does. After timeUp the 2 s wait, twice the
    // revive delay, leaves the offer on screen and the level not revived.
    manager->Fail(LevelFailReason::timeUp);
    manager->OnWacthVideo();
    RunReal(2.0f);
    EXPECT_FALSE(manager->isRevived);
    EXPECT_EQ(ShownPanel(), "Revive");
}

TEST_F(LocalGameManagerTest, ClosingTheOfferFailsTheCareerLevelAndRevivesTheOpenWorldForFiveHundredPoints) {
    struct Case {
        int mode;
        int target, targetAfter;
        bool revived;
        // In the open world, closing the offer lowers the target by 500 and revives: 1000 becomes
        // 500, and 300 stops at 0 instead of going to -200. Career and tank keep their target and
        // end on the result panel with time stopped.
        const char* panel;
    } cases[] = {{0, 1000, 1000, false, "Result"},
                 {1, 1000, 500, true, "HUD"},
                 {1, 300, 0, true, "HUD"},
                 {2, 1000, 1000, false, "Result"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " target " << c.target);
        BuildLevel(c.mode);
        manager->totalPointToCollect = c.target;
        manager->Fail(LevelFailReason::healthDown);
        manager->RewardedVideoPanelClose();
        // The revive comes 1 s after the offer is closed, so the checks have to wait a little
        // longer than that.
        RunReal(1.1f);
        EXPECT_EQ(manager->totalPointToCollect, c.targetAfter);
        EXPECT_EQ(manager->isRevived, c.revived);
        EXPECT_EQ(ShownPanel(), c.panel);
        EXPECT_EQ(engine::Time::timeScale(), c.revived ? 1.0f : 0.0f);
        StartRunAndLoad();
    }
}

TEST_F(LocalGameManagerTest, WithoutANetworkTheFirstFailureIsFinal) {
    // Offline there is no video to offer, so the first failure ends the way a second one does.
    // ShownPanel does not cover the internet notice, which is therefore checked separately below.
    engine::Application::SetOffline(true);
    BuildLevel(0);
    manager->Fail(LevelFailReason::healthDown);
    EXPECT_EQ(ShownPanel(), "Result");
    EXPECT_EQ(manager->LevelFailPanelHeading->text, "LEVEL FAILED");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Has("Net not  availble "));
    EXPECT_TRUE(Shown(ui->InternetPanel));
    engine::Application::SetOffline(false);
}

TEST_F(LocalGameManagerTest, AFailureAfterThePointsWereReachedDoesNotUndoTheWin) {
    BuildLevel(0);
    manager->AddPoints(1000);
    // The level is still inside the 4 s wait before its end, so the HUD is up. Fail must leave
    // everything as it was once completed is set, or a timer running out in that gap would turn
    // the win into a loss.
    manager->Fail(LevelFailReason::timeUp);
    EXPECT_FALSE(manager->isLevelFailed);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ShownPanel(), "HUD");
}

TEST_F(LocalGameManagerTest, TheFailureTimeIsThePlayTimeOfAFailedLevel) {
    BuildLevel(0);
    manager->RegisterSemiMission(AddMission(1000));  // at about 0 s
    RunReal(20.0f);
    manager->Fail(LevelFailReason::healthDown);
    // The time runs from registering the mission to the failure. The tolerance of 0.05 s is three
    // frames of 1/60 s.
    EXPECT_NEAR(manager->GetTime(), 20.0f, 0.05f);
}

// ---- pause and the open-world ad timer ----------------------------------------------------------------

TEST_F(LocalGameManagerTest, PauseStopsGameTimeAndResumeShowsTheHud) {
    BuildLevel(0);
    manager->OnPause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(ShownPanel(), "Pause");
    manager->OnResume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ShownPanel(), "HUD");
}

TEST_F(LocalGameManagerTest, OpenWorldAdOverlayComesAfterTwoHundredSecondsOfUnpausedPlay) {
    BuildLevel(1);
    EXPECT_EQ(manager->adWaitInSeconds, 200);
    RunReal(100.0f);
    manager->OnPause();
    RunReal(300.0f);  // paused time does not count
    EXPECT_FALSE(Shown(manager->addObject));
    manager->OnResume();
    // 100 s before the pause and 99.5 s after it make 199.5 s, just short of the 200 s wait. One
    // more second passes it and leaves about half a second on the restarted timer.
    RunReal(99.5f);
    EXPECT_FALSE(Shown(manager->addObject));
    RunReal(1.0f);
    EXPECT_TRUE(Shown(manager->addObject));
    EXPECT_LT(manager->tempTime, 1.0f) << "the timer starts again";
    EXPECT_EQ(manager->currentMinutes, 4.0f) << "three whole minutes of unpaused play";
}

TEST_F(LocalGameManagerTest, TheAdTimerRunsInTheOpenWorldOnlyAndNeverAtAlmostFrozenTime) {
    BuildLevel(0);
    RunReal(250.0f);
    EXPECT_FALSE(Shown(manager->addObject)) << "career";
    StartRunAndLoad();
    BuildLevel(1);
    engine::Time::SetTimeScale(0.2f);
    // 1200 s of real time at a scale of 0.2 are 240 s of game time, more than the 200 s wait, so
    // the overlay would show if slowed time counted. The one frame run by BuildLevel adds 1/60 s,
    // about 0.017.
    RunReal(1200.0f);
    EXPECT_FALSE(Shown(manager->addObject)) << "time scale 0.2 does not count";
    EXPECT_LT(manager->tempTime, 0.02f) << "only the first frame, before the slow-down";
}

TEST_F(LocalGameManagerTest, ResumingAfterTheAdRestartsTheTimer) {
    BuildLevel(1);
    // 150 s leave the timer partly run. Coming back from the ad must set it to 0, not merely let
    // it go on, and must also undo the time scale of 0.
    RunReal(150.0f);
    engine::Time::SetTimeScale(0.0f);
    manager->ResumeGameAfterAd();
    EXPECT_EQ(manager->tempTime, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- completion: unlocks and the rating prompt --------------------------------------------------------

TEST_F(LocalGameManagerTest, TheRatingPromptComesOnlyFromTheThirdLevelAndUntilRated) {
    struct Case {
        int currentLevel;
        int rate;
        const char* panel;
    } cases[] = {{0, 0, "Result"}, {1, 0, "Result"}, {2, 0, "RateUs"}, {5, 0, "RateUs"}, {2, 1, "Result"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CurrentLevel " << c.currentLevel << " Rate " << c.rate);
        engine::Prefs::SetInt(PrefKeys::Rate, c.rate);
        BuildLevel(0, c.currentLevel);
        manager->ShowPanel();
        EXPECT_EQ(ShownPanel(), c.panel);
        StartRunAndLoad();
    }
}

TEST_F(LocalGameManagerTest, RatingStoresTheFlagAndBothAnswersLeadToTheResult) {
    // The link comes from the settings, so they are loaded before OnRateUS is called. The log line
    // below shows that this very address was opened.
    engine::Settings::LoadFromString(R"({"links": {"rate": "https://example.org/rate"}})");
    BuildLevel(0, 3);
    manager->ShowPanel();
    manager->OnLater();
    EXPECT_EQ(ShownPanel(), "Result");
    manager->OnRateUS();
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::Rate), 1);
    EXPECT_TRUE(log.Has("OpenURL: https://example.org/rate"));
    EXPECT_EQ(ShownPanel(), "Result");
}

TEST_F(LocalGameManagerTest, CompletionWaitsForTheObjectivePanelThenShowsTheResult) {
    BuildLevel(0);
    manager->OnComplete();
    // The objective opens at 2 s and the first check comes at 4 s, so the result is held back
    // while the panel is up. By 6.1 s the panel has closed, the result shows and the check is no
    // longer scheduled.
    RunReal(4.1f);  // the opening objective (from 2 s on) is still up at the first check
    EXPECT_TRUE(objective->isShowing());
    EXPECT_EQ(ShownPanel(), "HUD");
    RunReal(2.0f);
    EXPECT_FALSE(objective->isShowing());
    EXPECT_EQ(ShownPanel(), "Result");
    EXPECT_FALSE(manager->IsInvoking("CheckingForObjective"));
}

TEST_F(LocalGameManagerTest, CompletingTheHighestLevelUnlocksTheNextOnce) {
    struct Case {
        int current, unlocked, after;
    } cases[] = {{0, 0, 1}, {3, 3, 4}, {1, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.unlocked);
        engine::Prefs::SetInt(PrefKeys::TotalUnlockedLevels, c.unlocked);
        BuildLevel(0, c.current);
        manager->OnComplete();
        manager->OnComplete();  // a second report changes nothing
        EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::TotalUnlockedLevels), c.after);
        StartRunAndLoad();
    }
}

TEST_F(LocalGameManagerTest, ContinueAndNextLevelStoreTheNextLevel) {
    BuildLevel(0, 2);
    // Both calls go on from the stored level, so one after the other they lead from 2 to 3 and
    // then to 4. StartNextLevel also sets the NextLevelClicked flag.
    manager->ChangeCurrentSelectedLevel();
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 3);
    manager->StartNextLevel();
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 4);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::NextLevelClicked), 1);
}

// ---- the opening objective, the score record, the closest enemy, the violence event -------------------

TEST_F(LocalGameManagerTest, TheOpeningObjectiveDependsOnTheMode) {
    struct Case {
        int mode;
        const char* heading;
        const char* statement;
    } cases[] = {{0, "MISSION", "SAVE THE CITY FROM EVIL ROBOTS AND WARLORDS!"},
                 {1, "MISSION", "SAVE THE CITY FROM EVIL ROBOTS AND WARLORDS!"},
                 {2, "Objective", "KILL ALL GANSGTER AND WARLORDS AND GET COINS!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        BuildLevel(c.mode);
        // The objective opens 2 s after the start: 1.9 s is too early, and at 3.4 s it is open and
        // still being held. Career and open world share their texts, while tank has its own
        // heading and statement.
        RunReal(1.9f);
        EXPECT_FALSE(objective->isShowing());
        RunReal(1.5f);
        EXPECT_TRUE(objective->isShowing());
        EXPECT_EQ(objective->missionStatement->text, c.heading);
        EXPECT_EQ(objective->txt->text, c.statement);
        StartRunAndLoad();
    }
}

TEST_F(LocalGameManagerTest, TheScoreRecordIsTakenOnce) {
    BuildLevel(0);
    manager->totalEnemiesKilled = 3;
    manager->totalCarsDestroyed = 2;
    // A kill is worth 100 and a car 50, so 3 kills and 2 cars give 300 + 100 = 400. A second call
    // yields 0, so a caller that needs the score again has to keep the first record.
    ScoreStruct first = manager->GetScoreStruct();
    EXPECT_EQ(first.killsScore, 300);
    EXPECT_EQ(first.carsDestroyed, 100);
    EXPECT_EQ(first.getTotalScore(), 400);
    ScoreStruct second = manager->GetScoreStruct();
    EXPECT_EQ(second.getTotalScore(), 0);
}

// The parts below the level (the city, the enemies, the police) reach it only through ILevelFlow: points
// show on the display, kills count on the result screen, violence reaches the wanted level's listeners.
TEST_F(LocalGameManagerTest, PointsKillsAndViolenceReachTheLevelThroughItsPublishedFlow) {
    BuildLevel(1);
    ILevelFlow* level = ILevelFlow::Current();
    ASSERT_EQ(level, static_cast<ILevelFlow*>(manager));
    std::vector<VictimType> heard;
    // The event is static and the listener refers to the local vector, so the handle is kept to
    // remove the listener before the test ends. Left in place, it would write to a vector that no
    // longer exists.
    auto handle = ILevelFlow::playerCausedVoilenceEvent += [&](VictimType v) { heard.push_back(v); };
    level->AddPoints(50);
    level->AddPoints(100);
    level->EnemyKilled();
    level->EnemyKilled();
    level->InvokeplayerVoilenceEvent(VictimType::TRAFFICCAR);
    ILevelFlow::playerCausedVoilenceEvent -= handle;
    EXPECT_EQ(manager->currentPoint, 150);
    EXPECT_EQ(manager->textPoints->text, "150");
    EXPECT_EQ(level->GetScoreStruct().killsScore, 200);
    EXPECT_EQ(heard, std::vector<VictimType>{VictimType::TRAFFICCAR});

    // Once the level's scene is gone, the flow is gone with it.
    engine::Destroy(manager->gameObject());
    // The check comes a frame after Destroy, which gives the engine a step to carry out the
    // destruction. Code that kept the old pointer instead of asking Current() again would then
    // hold a dead object.
    engine().Step(kFrame);
    EXPECT_EQ(ILevelFlow::Current(), nullptr);
}

TEST_F(LocalGameManagerTest, TheClosestEnemySkipsDestroyedOnesAndKeepsTheEarlierOnTies) {
    BuildLevel(0);
    auto at = [](const char* name, engine::Vector3 p) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform()->SetPosition(p);
        return g->transform();
    };
    engine::Transform* from = at("Player", {0, 0, 0});
    engine::Transform* gone = at("Gone", {0.5f, 0, 0});
    engine::Transform* a = at("A", {3, 0, 0});
    engine::Transform* b = at("B", {0, 0, -3});
    engine::Transform* far = at("Far", {9, 0, 0});
    // Gone would win at 0.5 if it still counted. A and B are both 3 away, along different axes,
    // and A wins because it stands earlier in the list. Far stands first, so taking the first
    // entry would fail.
    std::vector<engine::Ref<engine::Transform>> enemies = {far, gone, a, b};
    engine::Destroy(gone->gameObject());
    RunReal(kFrame);
    EXPECT_EQ(manager->GetClosestEnemy(enemies, from), a);
    // GetClosestEnemy also works on the caller's list: the destroyed entry is removed from it,
    // which takes it from 4 entries to 3.
    EXPECT_EQ(enemies.size(), 3u);
    std::vector<engine::Ref<engine::Transform>> none;
    EXPECT_EQ(manager->GetClosestEnemy(none, from), nullptr);
}

TEST_F(LocalGameManagerTest, ViolenceReachesTheListenersWithItsVictim) {
    BuildLevel(1);
    std::vector<VictimType> heard;
    auto handle = LocalGameManager::playerCausedVoilenceEvent += [&](VictimType v) { heard.push_back(v); };
    manager->InvokeplayerVoilenceEvent(VictimType::CIVILIAN);
    manager->InvokeplayerVoilenceEvent(VictimType::COP);
    LocalGameManager::playerCausedVoilenceEvent -= handle;
    // The listener is already removed, so this third event must not appear among the victims
    // heard.
    manager->InvokeplayerVoilenceEvent(VictimType::TRAFFICCAR);
    EXPECT_EQ(heard, (std::vector<VictimType>{VictimType::CIVILIAN, VictimType::COP}));
}

TEST_F(LocalGameManagerTest, TheMissionSystemIsAskedToStartWithTheCompletionCallback) {
    BuildLevel(0);
    std::function<void()> done;
    int starts = 0;
    // The callback is kept so that the test can play the mission system's part and report the end
    // itself. Calling it raises OnEnd once.
    auto handle = LocalGameManager::missionStartRequested += [&](std::function<void()> cb) {
        ++starts;
        done = std::move(cb);
    };
    int started = 0;
    manager->OnStart += [&] { ++started; };
    RunReal(1.9f);
    EXPECT_EQ(starts, 0);
    RunReal(0.2f);
    EXPECT_EQ(starts, 1) << "StartMission 2 s after the start";
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(done);
    int ended = 0;
    manager->OnEnd += [&] { ++ended; };
    done();
    EXPECT_EQ(ended, 1);
    LocalGameManager::missionStartRequested -= handle;
}

}  // namespace
