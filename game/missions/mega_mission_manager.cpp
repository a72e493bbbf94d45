// MegaMissionManager: the mission start of the level, its completion and failure, the player's start and
// the running mission's enemy list.
#include "game/missions/mega_mission_manager.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/combat/humanoid_ai.h"
#include "game/core/i_level_flow.h"
#include "game/core/pref_keys.h"
#include "game/missions/mission_manager.h"
#include "game/missions/semi_mission.h"

// Connects the level's flow to its missions. Awake chooses a manager for the stored level and
// subscribes to start requests and enemy removals; a request goes through StartMission to that
// manager, and its completion returns through EndMission to the callback held in action.
// hasMission blocks a second default start until EndMission or OnMissionFail clears it. The static
// megaMission belongs to the first manager to claim it.
void MegaMissionManager::Awake() {
    if (!megaMission) megaMission = this;
    if (missions.empty()) {
        engine::Debug::LogError("MegaMissionManager {}: `missions` is empty; no mission can start", name());
    } else {
        // The first manager that has a mission for the stored career level (each kind's manager holds the
        // levels of its kind), else the first one.
        const int level = engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0);
        currentMission = missions.front();
        for (const auto& manager : missions)
            if (manager && manager->MissionOfLevel(level)) {
                currentMission = manager;
                break;
            }
    }
    // The handlers hold a Ref and check it on each call, so one that outlives this component does
    // nothing.
    engine::Ref<MegaMissionManager> self(this);
    startRequest_ = ILevelFlow::missionStartRequested.Add(this, [self](std::function<void()> done) {
        if (MegaMissionManager* mega = self.get()) mega->StartMission(std::move(done));
    });
    // A dying enemy on foot leaves the running mission's list (the enemies sit below the missions).
    enemyRemoved_ = HumanoidAi::OnRemoveFromMission.Add(this, [self](engine::GameObject* enemy) {
        if (MegaMissionManager* mega = self.get()) mega->RemoveEnemyFromList(enemy);
    });
}

void MegaMissionManager::Start() {
    // Claims the slot if its holder was destroyed between Awake and Start.
    if (!megaMission) megaMission = this;
}

void MegaMissionManager::OnDestroy() {
    ILevelFlow::missionStartRequested -= startRequest_;
    HumanoidAi::OnRemoveFromMission -= enemyRemoved_;
    // Only the holder clears the slot, so destroying a duplicate leaves the real hub in place.
    if (megaMission.get() == this) megaMission = nullptr;
}

void MegaMissionManager::StartMission(std::function<void()> act, std::optional<std::string> missionType) {
    if (missionType) {
        const int index = missonManager(*missionType);
        // missonManager returns 0 even for an empty list, so this check keeps missions[0] from
        // being read out of bounds.
        if (index < static_cast<int>(missions.size()))
            if (MissionManager* manager = missions[index].get()) {
                engine::Ref<MegaMissionManager> self(this);
                manager->StartMissionCaller([self] {
                    if (MegaMissionManager* mega = self.get()) mega->EndMission();
                });
            }
    } else if (!missions.empty() && !hasMission) {
        if (MissionManager* manager = currentMission.get()) {
            engine::Ref<MegaMissionManager> self(this);
            manager->StartMissionCaller([self] {
                if (MegaMissionManager* mega = self.get()) mega->EndMission();
            });
        }
        hasMission = true;
        action = std::move(act);
    }
    // Real time, so pausing or slowing the game does not distort it.
    missionStartedTimeStamp = static_cast<float>(engine::Time::realtimeSinceStartup());
}

int MegaMissionManager::missonManager(const std::string& str) const {
    // Empty slots are skipped. A result of 0 may mean a match in the first slot or no match at
    // all.
    for (size_t i = 0; i < missions.size(); ++i)
        if (missions[i] && str == MissionManager::NameOf(missions[i]->missionName))
            return static_cast<int>(i);
    return 0;
}

void MegaMissionManager::EndMission() {
    hasMission = false;
    currentMission = nullptr;
    if (action) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // starts another mission can store a new action without losing it. hasMission is already
        // false by then, or that start would be refused.
        std::function<void()> done = std::move(action);
        action = nullptr;
        done();
    }
    engine::Debug::Log("Mission Completed");
}

void MegaMissionManager::OnMissionFail() {
    hasMission = false;
    currentMission = nullptr;
    // Dropped without being called, so a failed mission is not reported to the level as completed.
    action = nullptr;
}

void MegaMissionManager::SetPlayerInitialPosition() {
    if (MissionManager* manager = currentMission.get()) manager->PlayerPosition();
}

void MegaMissionManager::RemoveEnemyFromList(engine::GameObject* enemyToRemove) {
    // Goes through the shared hub, not this object, so several managers hearing the same event all
    // edit one list; repeats find nothing left to remove.
    MegaMissionManager* mega = megaMission.get();
    MissionManager* manager = mega ? mega->currentMission.get() : nullptr;
    SemiMission* mission = manager ? manager->currentMission.get() : nullptr;
    // Once a mission has ended or failed currentMission is null, so later deaths are ignored.
    if (!mission || !enemyToRemove) return;
    std::erase_if(mission->temp, [enemyToRemove](const auto& t) { return t.get() == enemyToRemove; });
}

REFLECT_DEFINE(MegaMissionManager)
