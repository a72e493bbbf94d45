// The career missions' three layers on a real level: the start through the level's request, the points to
// the level and its completion 4 s after the target, the guard of the default start, a kind that no manager
// has, a level beyond the list, failure, and the developer key.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.h"
#include "game/city/civilian_ai_controller.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_container.h"
#include "game/level/level_fixture.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/player_enter_event_trigger.h"
#include "game/missions/semi_mission.h"

using namespace game_test;
using Kind = MissionManager::MissionName;

namespace {

// A test calls BuildLevel first, because BuildMissions works on the engine that the level set up.
// In the tests `manager` is the level's own manager from the base fixture, while `managers` holds
// the mission managers in the order of their kinds.
class MissionLayersTest : public LevelTest {
protected:
    // A hub with one manager per kind in `kinds`, each holding `levels` missions without targets.
    void BuildMissions(std::initializer_list<Kind> kinds, int levels = 2) {
        // The hub is put together inside one batch and stepped only afterwards, so the kinds,
        // lists and links are all in place before the first frame runs.
        engine().BeginBatch();
        engine::GameObject* root = engine::GameObject::Create("MegaMissionManager");
        for (Kind kind : kinds) {
            auto* manager = engine::GameObject::Create("Manager", root)->AddComponent<MissionManager>();
            manager->missionName = kind;
            for (int level = 0; level < levels; ++level) {
                auto* mission =
                    engine::GameObject::Create("Level", manager->gameObject())->AddComponent<SemiMission>();
                mission->totalEnemiesToSpawn = 0;  // the targets are the enemy container's; none here
                mission->missionStatement = "level " + std::to_string(level);
                // A mission's place in this list is its level number: the stored level 1 takes
                // entry 1, and with two missions the last valid level is 1.
                manager->semiMission.emplace_back(mission);
            }
            managers.push_back(manager);
        }
        mega = root->AddComponent<MegaMissionManager>();
        // The order matters, since a kind that matches no manager falls back to entry 0.
        for (MissionManager* m : managers) mega->missions.emplace_back(m);
        engine().EndBatch();
        engine().Step(kFrame);
    }
    // Follows the chain from the hub to its current manager and on to that manager's current
    // mission. The result is null when either link is empty, so a test checks it before reading
    // the mission.
    SemiMission* Running() {
        MissionManager* m = mega->currentMission.get();
        return m ? m->currentMission.get() : nullptr;
    }

    MegaMissionManager* mega = nullptr;
    std::vector<MissionManager*> managers;
};

// Each kill pays 500 points and the level asks for 1000, so 500 + 500 completes it at the second
// kill. No targets are spawned here; the kills are reported to the mission by hand.
TEST_F(MissionLayersTest, TheDefaultsCompleteAfterTwoKillsAndTheLevelFourSecondsLater) {
    BuildLevel(0);
    BuildMissions({Kind::Enemies});
    // The extra 0.1 s puts the check safely after the request, whatever the frame rounding does.
    RunReal(2.1f);  // the level asks for its mission 2 s after its start
    SemiMission* mission = Running();
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(mission->isActive);
    EXPECT_EQ(mission->missionType, "Enemies") << "the manager's kind replaces the mission's own";
    EXPECT_EQ(manager->mission.get(), mission);
    EXPECT_EQ(manager->totalPointToCollect, 1000);
    // A fresh component is needed to see the default of 5, because BuildMissions has set its own
    // missions to 0.
    EXPECT_EQ(engine::GameObject::Create("Defaults")->AddComponent<SemiMission>()->totalEnemiesToSpawn, 5);
    EXPECT_EQ(SemiMission::kPointsPerTarget, 500);

    // There is no enemy object in this scene, so the mission's own transform stands in for the
    // killed one's.
    mission->EnemyKilled(mission->transform());
    EXPECT_FALSE(manager->completed);
    mission->EnemyKilled(mission->transform());
    EXPECT_TRUE(manager->completed);
    EXPECT_EQ(manager->textPoints->text, "1000/1000");

    // The two runs bracket the delay: at 3.9 s the mission still runs, at 4.1 s it is over.
    RunReal(3.9f);
    EXPECT_TRUE(mission->isActive) << "the level waits 4 s before it completes the mission";
    RunReal(0.2f);
    EXPECT_FALSE(mission->isActive);
    EXPECT_FALSE(mega->hasMission);
    EXPECT_FALSE(mega->currentMission);
    EXPECT_TRUE(log.Has("Mission Completed"));
    // The read falls back to 0, so a 1 here means that completion really wrote the key.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::TotalUnlockedLevels, 0), 1);
}

// The callbacks add 1, 100 and 1000, so the sum alone tells which of them ran: 1 means the first
// caller's once, and 101 would mean that the refused second one ran too.
TEST_F(MissionLayersTest, ASecondDefaultStartIsIgnored) {
    BuildLevel(1);  // no start request of its own in the open world
    BuildMissions({Kind::Enemies});
    int calls = 0;
    mega->StartMission([&] { ++calls; });
    SemiMission* first = Running();
    ASSERT_NE(first, nullptr);
    mega->StartMission([&] { calls += 100; });
    EXPECT_EQ(Running(), first);
    // Completes the mission directly, without points or the level's 4 s wait; the callback kept
    // from the first start runs inside this call.
    first->OnCompleteCurrentMission();
    EXPECT_EQ(calls, 1) << "the first caller's callback, once";
    mega->StartMission([&] { calls += 1000; });
    EXPECT_EQ(Running(), nullptr) << "after the end the default path starts nothing until a reload";
}

// The lookup gives an index into the hub's list and answers 0 for an unknown name. As 0 is also a
// valid index, a caller cannot tell "not found" from "the first manager".
TEST_F(MissionLayersTest, AKindThatNoManagerHasStartsTheFirstManager) {
    BuildLevel(1);
    BuildMissions({Kind::Chase, Kind::MissionReach});
    EXPECT_EQ(mega->missonManager("MissionReach"), 1);
    EXPECT_EQ(mega->missonManager("Submarine"), 0);
    // Passing a kind as the second argument takes the typed path, which chooses the manager by
    // name instead of using the one found for the stored level.
    mega->StartMission([] {}, std::string("Submarine"));
    EXPECT_TRUE(managers[0]->isActive);
    EXPECT_FALSE(managers[1]->isActive);
    // The mission gets the kind of the manager that runs it, Chase, and not the unknown name that
    // was asked for.
    EXPECT_EQ(managers[0]->currentMission->missionType, "Chase");
    EXPECT_FALSE(mega->hasMission) << "a typed start leaves the default path alone";
}

// Here the levels are shared out between two managers, with null in the slots that a manager does
// not own. The hub has to skip a null slot and go on to the manager whose slot is filled.
TEST_F(MissionLayersTest, TheHubPicksTheManagerThatHoldsTheStoredLevel) {
    BuildLevel(1, /*currentLevel=*/1);
    engine().BeginBatch();
    engine::GameObject* root = engine::GameObject::Create("MegaMissionManager");
    auto* enemies = engine::GameObject::Create("Enemies", root)->AddComponent<MissionManager>();
    auto* reach = engine::GameObject::Create("Reach", root)->AddComponent<MissionManager>();
    reach->missionName = Kind::MissionReach;
    auto* level0 = engine::GameObject::Create("L0", root)->AddComponent<SemiMission>();
    auto* level1 = engine::GameObject::Create("L1", root)->AddComponent<SemiMission>();
    level0->totalEnemiesToSpawn = level1->totalEnemiesToSpawn = 0;
    // Both lists keep the level number as the index. For level 1 this manager has null in slot 1,
    // while the other one has level1 there.
    enemies->semiMission = {level0, nullptr};
    reach->semiMission = {nullptr, level1};
    mega = root->AddComponent<MegaMissionManager>();
    mega->missions = {enemies, reach};
    engine().EndBatch();
    engine().Step(kFrame);
    // The manager is already chosen after the first step, before anyone asks for a start;
    // StartMission then only sets its mission going.
    EXPECT_EQ(mega->currentMission.get(), reach);
    mega->StartMission([] {});
    EXPECT_TRUE(level1->isActive);
    EXPECT_EQ(level1->missionType, "MissionReach");
}

// Level 7 lies outside the valid indices 0 and 1 of a list of two. The level's request still comes
// after 2 s, and it must leave all three layers idle instead of reading past the list.
TEST_F(MissionLayersTest, ALevelBeyondTheListStartsNoMission) {
    BuildLevel(0, /*currentLevel=*/7);
    BuildMissions({Kind::Enemies}, 2);
    RunReal(2.1f);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(managers[0]->isActive);
    // The level's own manager must not take itself to have a mission either, since none was
    // started for it.
    EXPECT_FALSE(manager->missionRegisteed);
}

TEST_F(MissionLayersTest, FailureForgetsTheMissionAndCompletionWithoutACallbackOnlyLogs) {
    BuildLevel(1);
    BuildMissions({Kind::Enemies});
    int calls = 0;
    mega->StartMission([&] { ++calls; });
    SemiMission* mission = Running();
    ASSERT_NE(mission, nullptr);
    // The three layers are told of the failure one by one, from the mission up to the hub, because
    // each clears its own state.
    mission->OnMissionFail();
    managers[0]->OnMissionFail();
    mega->OnMissionFail();
    EXPECT_FALSE(mission->isActive);
    EXPECT_FALSE(mega->hasMission);
    // The failure has dropped the stored callback, so a late completion finds nothing to call; it
    // leaves its log line and `calls` stays 0.
    mission->OnCompleteCurrentMission();
    EXPECT_TRUE(log.Has("No Mission Defined"));
    EXPECT_EQ(calls, 0);
}

TEST_F(MissionLayersTest, TheRestartTypesTheStatementAgainAndTheDeveloperKeyCompletes) {
    BuildLevel(1);
    BuildMissions({Kind::Enemies});
    mega->StartMission([] {});
    SemiMission* mission = Running();
    ASSERT_NE(mission, nullptr);
    RunReal(3.5f);  // the opening statement typed and gone
    EXPECT_FALSE(objective->isShowing());
    // Failing restarts the mission, so the statement comes up again; the short run after it looks
    // while the text is still on the screen.
    mission->Fail();
    RunReal(0.05f);
    EXPECT_TRUE(objective->isShowing()) << "the mission started again";

    int done = 0;
    // Replaces the empty callback given to StartMission, so that the completion by key can be
    // counted.
    mission->callNextMissionOnCompletion = [&] { ++done; };
    // The press is queued before the frame that reads it and the release after it, so the key is
    // down for that single run and one completion is counted.
    engine::Input::QueueKey(engine::KeyCode::K, true);
    RunReal(kFrame);
    engine::Input::QueueKey(engine::KeyCode::K, false);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(mission->isActive);
}

// ---- targets from the enemy container ----------------------------------------------------------------

class MissionTargetsTest : public MissionLayersTest {
protected:
    // A container whose beacons and gangsters are bare objects, and a mission of `kind` with `points`
    // spawn points 10 m apart.
    SemiMission* BuildTargets(Kind kind, int targets, int points) {
        // Level 0 sends its own start request 2 s after it begins, which is why no test of this
        // fixture calls StartMission.
        BuildLevel(0);
        engine().BeginBatch();
        // The container offers one source of targets per kind: beacons for MissionReach, gangsters
        // for Enemies, captives for MissionCapture and the pooled cars for Chase.
        container = engine::GameObject::Create("EnemyContainer")->AddComponent<EnemyContainer>();
        container->chasePoint.push_back(engine::Prefab("Beacon", [](engine::GameObject& root) {
            root.SetName("Beacon");
            root.AddComponent<PlayerEnterEventTrigger>();
        }));
        container->enemies.push_back(engine::Prefab("Gangster", [](engine::GameObject& root) {
            root.SetName("Gangster");
            root.AddComponent<Enemy>();
        }));
        container->civilians.push_back(engine::Prefab("Captive", [](engine::GameObject& root) {
            root.SetName("Captive");
            root.AddComponent<CivilianAiController>();
        }));
        for (int i = 0; i < 2; ++i) {  // the chase pool: objects of the scene, not templates
            engine::GameObject* car = engine::GameObject::Create("Car" + std::to_string(i));
            // The trigger sits on a child of the car, so it is found by a search through the
            // children, unlike a beacon's, which is on the root.
            engine::GameObject::Create("CatchZone", car)->AddComponent<PlayerEnterEventTrigger>();
            car->SetActive(false);
            container->aiCars.emplace_back(car);
        }
        // This local hides the fixture's `manager`; inside this function the name means the
        // mission manager, in the tests the level's.
        auto* manager = engine::GameObject::Create("Manager")->AddComponent<MissionManager>();
        manager->missionName = kind;
        auto* mission = engine::GameObject::Create("Level")->AddComponent<SemiMission>();
        mission->totalEnemiesToSpawn = targets;
        for (int i = 0; i < points; ++i) {
            engine::GameObject* p = engine::GameObject::Create("Spawn");
            // Point i stands at x = 10 * i, so x alone identifies a spawn point: 20 is the third
            // one.
            p->transform()->SetPosition(engine::Vector3(10.0f * i, 0.0f, 30.0f));
            mission->position.emplace_back(p->transform());
        }
        manager->semiMission.emplace_back(mission);
        managers.push_back(manager);
        mega = engine::GameObject::Create("Mega")->AddComponent<MegaMissionManager>();
        mega->missions.emplace_back(manager);
        engine().EndBatch();
        engine().Step(kFrame);
        // When the mission is returned it has already started and its targets are spawned.
        RunReal(2.1f);  // the level's start request
        return mission;
    }
    // The set drops equal values, so its size is the number of different points in use. Two
    // targets on one point would make it smaller than the list of targets.
    std::set<float> SpawnedAt(const SemiMission& mission) {
        std::set<float> xs;
        for (const auto& t : mission.temp) xs.insert(t->transform()->position().x);
        return xs;
    }

    EnemyContainer* container = nullptr;
};

// With as many points as targets there is no spare one: a single repeated pick would leave a gap
// in the set of positions.
TEST_F(MissionTargetsTest, FiveTargetsLandOnFiveDifferentPointsEveryOneActiveAndListed) {
    SemiMission* mission = BuildTargets(Kind::MissionReach, 5, 5);
    ASSERT_EQ(mission->temp.size(), 5u);
    EXPECT_EQ(SpawnedAt(*mission), (std::set<float>{0.0f, 10.0f, 20.0f, 30.0f, 40.0f}));
    EXPECT_EQ(std::set<int>(mission->usedValues.begin(), mission->usedValues.end()).size(), 5u);
    for (const auto& t : mission->temp) EXPECT_TRUE(t->activeSelf());
    EXPECT_EQ(container->GetSpawnedEnemies().size(), 5u);
    EXPECT_EQ(mission->TargetsLeft(), 5);
}

// No point is used twice to make up the number, so 5 targets on 3 points become 3.
TEST_F(MissionTargetsTest, FewerSpawnPointsThanTargetsSpawnOnePerPointWithAWarning) {
    SemiMission* mission = BuildTargets(Kind::MissionReach, 5, 3);
    EXPECT_EQ(mission->temp.size(), 3u);
    EXPECT_EQ(SpawnedAt(*mission).size(), 3u);
    EXPECT_TRUE(log.Has("3 spawn points for 5 targets"));
}

TEST_F(MissionTargetsTest, AReachedBeaconPaysOnceGoesOutAndLeavesTheList) {
    SemiMission* mission = BuildTargets(Kind::MissionReach, 3, 5);
    // The pointer is taken before the trigger fires, because the list shrinks and entry 1 is then
    // another beacon. The object itself stays alive and is only switched off.
    engine::GameObject* beacon = mission->temp[1].get();
    auto* trigger = beacon->GetComponent<PlayerEnterEventTrigger>();
    // Calling the event by hand takes the place of the player's entry into the beacon.
    trigger->eventToInvoke();
    trigger->eventToInvoke();  // touched again: nothing more
    EXPECT_EQ(manager->currentPoint, 500);
    EXPECT_FALSE(beacon->activeSelf());
    EXPECT_EQ(mission->temp.size(), 2u);
    EXPECT_EQ(mission->TargetsLeft(), 2);
}

TEST_F(MissionTargetsTest, TheDefaultsCompleteTheLevelAfterTwoGangstersDie) {
    SemiMission* mission = BuildTargets(Kind::Enemies, 5, 6);
    ASSERT_EQ(mission->temp.size(), 5u);
    for (int i = 0; i < 2; ++i) {
        // Entry 0 is right on both rounds, since the removal below takes the enemy out of the list
        // and the next one moves to the front.
        auto* enemy = mission->temp[0]->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        mega->RemoveEnemyFromList(enemy->gameObject());  // as a dying enemy asks
        // The removal only shortens the list; this report is what pays the points. Two of them
        // give 1000 of 1000 and leave 5 - 2 = 3 targets.
        enemy->EnemyDistroyed(enemy->transform());
    }
    EXPECT_EQ(mission->temp.size(), 3u);
    EXPECT_TRUE(manager->completed);
    RunReal(4.1f);
    EXPECT_FALSE(mission->isActive);
    EXPECT_TRUE(log.Has("Mission Completed"));
}

TEST_F(MissionTargetsTest, AHostageTakerPaysWhenHisSurrenderPlaysOutAndNotWhenKilled) {
    SemiMission* mission = BuildTargets(Kind::MissionCapture, 2, 4);
    ASSERT_EQ(mission->temp.size(), 2u);
    auto* first = mission->temp[0]->GetComponent<CivilianAiController>();
    auto* second = mission->temp[1]->GetComponent<CivilianAiController>();
    ASSERT_TRUE(first && second);
    second->TakeDamage(1000);  // killed: 7 s later his surrender plays out, but he was not caught
    // A surrender pays at once, in this call, and only for the one who was caught alive.
    first->Surrendered();
    EXPECT_EQ(manager->currentPoint, 500);
    // Runs past the 7 s after which the killed one's surrender plays out. The points must stay at
    // 500, and only the caught one has left the count: 2 - 1 = 1.
    RunReal(7.5f);
    EXPECT_EQ(manager->currentPoint, 500);
    EXPECT_EQ(mission->TargetsLeft(), 1);
}

TEST_F(MissionTargetsTest, AChaseTakesEachPooledCarOnceAndACaughtCarPays) {
    SemiMission* mission = BuildTargets(Kind::Chase, 2, 4);
    ASSERT_EQ(mission->temp.size(), 2u) << "two different cars of the pool of two";
    // With two targets and two cars, taking the same car twice would still give two entries, so
    // the objects themselves are compared.
    EXPECT_NE(mission->temp[0].get(), mission->temp[1].get());
    for (const auto& car : mission->temp) EXPECT_TRUE(car->activeSelf());
    mission->temp[0]->GetComponentInChildren<PlayerEnterEventTrigger>()->eventToInvoke();
    EXPECT_EQ(manager->currentPoint, 500);
    EXPECT_EQ(mission->TargetsLeft(), 1);
}

}  // namespace
