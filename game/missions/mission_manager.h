// MissionManager: the career missions of one kind ("Enemies", "Chase", "MissionReach", "MissionCapture"),
// one SemiMission per career level, indexed by the stored "CurrentLevel". It starts the mission of the
// current level with its kind's name and passes the mission's completion up to the caller, or else to the
// scene's MegaMissionManager.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class SemiMission;

class MissionManager : public engine::Component {
public:
    // The kind of the missions of a manager; its enumerator's text is the mission type of spawning and sound.
    enum class MissionName : int32_t { Enemies = 0, Chase = 1, MissionReach = 2, MissionCapture = 3 };

    std::vector<engine::Ref<SemiMission>> semiMission;  // one per career level (an empty entry: none)
    bool isActive = false;                              // a mission of this manager runs
    engine::Ref<SemiMission> currentMission;            // the current level's entry (set at creation)
    std::function<void()> currentAction;                // the caller's completion callback
    MissionName missionName = MissionName::Enemies;     // kind of this manager's missions

    void Awake() override;  // currentMission = the entry of the stored "CurrentLevel"

    // Starts the current level's mission unless one runs; `act` is called when it completes.
    void StartMissionCaller(std::function<void()> act);
    void StartRandomMission();
    void CompleteMissionCaller();  // the running SemiMission's completion callback
    void OnMissionComplete();
    void OnMissionFail();
    void PlayerPosition();  // places the robot at the current mission's player position

    // The mission of career level `level`; nullptr beyond the list or for an empty entry.
    SemiMission* MissionOfLevel(int level) const;
    // The text of `name` ("Enemies", ...).
    static const char* NameOf(MissionName name);
};

REFLECT_ENUM(MissionManager::MissionName, Enemies, Chase, MissionReach, MissionCapture)
REFLECT_OUT_OF_LINE(MissionManager, FIELD(semiMission), FIELD(isActive), FIELD(currentMission),
                    FIELD(missionName), OP(StartRandomMission), OP(CompleteMissionCaller),
                    OP(OnMissionComplete), OP(OnMissionFail), OP(PlayerPosition))
