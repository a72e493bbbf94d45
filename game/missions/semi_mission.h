// SemiMission: the mission of one career level. At its start it types its statement, plays its start sound,
// spawns its targets at distinct spawn points round the mission site, switches the level's pointer arrows,
// starts the level timer when it has a time limit and registers with the level, which takes over its point
// target. Each target done is worth 500 points: a gangster killed ("Enemies"), a getaway car caught
// ("Chase"), a marked point reached ("MissionReach"), a hostage taker made to surrender
// ("MissionCapture"). When the level's points are in, the level completes it through
// OnCompleteCurrentMission, which calls the manager back and types the closing statement.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

class PlayerManager;
class DrugDealManager;

class SemiMission : public engine::Component {
public:
    static constexpr int kPointsPerTarget = 500;  // points of one target done

    std::vector<engine::Ref<engine::Transform>> position;  // spawn points (position and facing)
    engine::Ref<engine::Transform> playerPosition;         // where the robot starts the level
    engine::Ref<PlayerManager> playerManager;              // gives the robot
    bool isActive = false;                                 // the mission runs
    bool hasTimeLimit = false;                             // start the level timer
    bool hasFun = false;                                   // a completion callback is held
    std::function<void()> callNextMissionOnCompletion;     // completion callback
    float startTime = 0;                                   // seconds given to the level timer
    bool startTimer = false;                               // the level timer was started
    int totalEnemiesToSpawn = 5;                           // targets spawned at start
    int totalPointToCollect = 1000;                        // the level's point target
    std::string missionType;                               // replaced by the manager's kind at start
    std::vector<engine::Ref<engine::GameObject>> temp;     // the spawned targets, in spawn order
    std::string missionStatement;                          // objective text at start
    std::string startHeading;                              // objective heading at start
    std::string missionEndStatement;                       // objective text at the end
    std::string endHeading;                                // objective heading at the end
    bool yard = false;                                     // the level's pointer arrows on
    bool aiMission = false;                                // drives a drug-deal set-piece
    engine::Ref<DrugDealManager> drug;                     // the set-piece (with aiMission)
    std::vector<int> usedValues;                           // spawn points used by the current spawning

    void OnDestroy() override;
    void Update() override;  // developer keys: K completes, Z restarts

    // Holds `fun` as the completion callback and starts the mission (nothing without a callback).
    void StartMission(std::function<void()> fun, std::optional<std::string> type = std::nullopt);
    void InitMission();
    void SpawnEnemies(const std::string& missionType);
    // A target was done at `t`: the "500+" popup there and 500 points to the level.
    void EnemyKilled(engine::Transform* t);
    void OnCompleteCurrentMission();
    void SetPlayerPosition();
    void Fail();        // restarts the mission at once through "WatchVideo"
    void WatchVideo();  // InitMission again while active with a callback
    void OnMissionFail();

    // Targets spawned by the current start that are not done yet.
    int TargetsLeft() const;

private:
    struct Watched {
        engine::Ref<engine::GameObject> target;
        std::function<void()> unsubscribe;
        bool done = false;
    };

    // The enemy container's steps (semi_mission_targets.cpp): a target of `type` (inactive; for "Chase" a
    // car of the chase pool), watching an enemy's death, registering a target, clearing a done one.
    engine::GameObject* TakeTarget(const std::string& type);
    bool WatchEnemy(engine::GameObject& target, Watched& w, const std::function<void()>& done);
    void RegisterTarget(engine::GameObject& target);
    void ClearTarget(engine::GameObject& target);

    engine::Routine TypeWhenFree(std::string statement, std::string heading);
    int DrawSpawnPoint();
    bool IsSpawned(const engine::GameObject& target) const;
    void Watch(engine::GameObject& target);
    void TargetDone(engine::GameObject* target);
    void ForgetTargets();

    std::vector<Watched> watched_;
};

REFLECT_OUT_OF_LINE(SemiMission, FIELD(position), FIELD(playerPosition), FIELD(playerManager),
                    FIELD(isActive), FIELD(hasTimeLimit), FIELD(hasFun), FIELD(startTime), FIELD(startTimer),
                    FIELD(totalEnemiesToSpawn), FIELD(totalPointToCollect), FIELD(missionType), FIELD(temp),
                    FIELD(missionStatement), FIELD(startHeading), FIELD(missionEndStatement),
                    FIELD(endHeading), FIELD(yard), FIELD(aiMission), FIELD(drug), FIELD(usedValues),
                    OP(InitMission), OP(SpawnEnemies), OP(EnemyKilled), OP(OnCompleteCurrentMission),
                    OP(SetPlayerPosition), OP(Fail), OP(WatchVideo), OP(OnMissionFail),
                    PROP_RO(TargetsLeft, [](Self& s) { return s.TargetsLeft(); }))
