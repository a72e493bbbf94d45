// MegaMissionManager: the scene's mission hub. It answers the level manager's mission-start request by
// starting the current career level's mission through one of its MissionManagers, hands the completion back
// to the level, places the robot at the mission's start and keeps the running mission's enemy list in step
// with the enemies' deaths.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class MissionManager;

class MegaMissionManager : public engine::Component {
public:
    static inline engine::Ref<MegaMissionManager> megaMission;  // the scene's manager
    std::vector<engine::Ref<MissionManager>> missions;          // must hold at least one
    bool hasMission = false;                     // a mission started through the default path runs
    engine::Ref<MissionManager> currentMission;  // manager of the running mission (set at creation)
    std::function<void()> action;                // the caller's completion callback
    int missionIndex = 0;                        // reserved
    float missionStartedTimeStamp = 0;           // real seconds since start-up when the last mission started

    // Becomes `megaMission` when none is set (before any Start, so the level manager's start finds it),
    // picks the current manager and listens to the level's mission-start request.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // With `missionType`: starts the first manager of that kind (the first manager when none matches),
    // leaving the default path's state alone. Without: starts the current manager's mission once.
    void StartMission(std::function<void()> act, std::optional<std::string> missionType = std::nullopt);
    void EndMission();     // the running mission completed: the caller's callback, "Mission Completed"
    void OnMissionFail();  // forgets the running mission and the callback
    void SetPlayerInitialPosition();
    // Takes a dead enemy out of the running mission's list of spawned objects.
    void RemoveEnemyFromList(engine::GameObject* enemyToRemove);
    // Position in `missions` of the first manager of kind `str`; 0 when none is.
    int missonManager(const std::string& str) const;

private:
    engine::EventHandle startRequest_, enemyRemoved_;
};

REFLECT_OUT_OF_LINE(MegaMissionManager, STATIC_FIELD(megaMission), FIELD(missions), FIELD(hasMission),
                    FIELD(currentMission), FIELD(missionIndex), FIELD(missionStartedTimeStamp),
                    OP(EndMission), OP(OnMissionFail), OP(SetPlayerInitialPosition), OP(RemoveEnemyFromList),
                    OP(missonManager))
