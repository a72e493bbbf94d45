// MissionManager: the current career level's mission of one kind, its start and its completion.
#include "game/missions/mission_manager.h"

#include "engine/core/debug.h"
#include "engine/io/prefs.h"
#include "game/core/pref_keys.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/semi_mission.h"

namespace {
// Runs one kind of mission, using the stored career level as a direct index into semiMission.
// StartMissionCaller starts it through StartRandomMission and keeps the callback; the mission's
// completion returns through CompleteMissionCaller to OnMissionComplete. That calls the callback
// or, without one, MegaMissionManager::EndMission. isActive allows one running mission and makes a
// repeated completion do nothing.
int StoredLevel() { return engine::Prefs::GetInt(PrefKeys::CurrentLevel, 0); }
}  // namespace

// MegaMissionManager::missonManager compares against these exact strings, so changing one breaks
// lookups by kind.
const char* MissionManager::NameOf(MissionName name) {
    switch (name) {
        case MissionName::Enemies:
            return "Enemies";
        case MissionName::Chase:
            return "Chase";
        case MissionName::MissionReach:
            return "MissionReach";
        case MissionName::MissionCapture:
            return "MissionCapture";
    }
    return "Enemies";
}

SemiMission* MissionManager::MissionOfLevel(int level) const {
    // With 5 entries, level 5 gives null, as does an empty slot. MegaMissionManager::Awake relies
    // on this to find the manager that has the level.
    if (level < 0 || level >= static_cast<int>(semiMission.size())) return nullptr;
    return semiMission[level].get();
}

void MissionManager::Awake() { currentMission = MissionOfLevel(StoredLevel()); }

void MissionManager::StartMissionCaller(std::function<void()> act) {
    // Completion and failure clear currentMission and nothing here sets it again, so later starts
    // are ignored.
    if (!currentMission || isActive) return;
    StartRandomMission();
    currentAction = std::move(act);
}

void MissionManager::StartRandomMission() {
    if (!currentMission || isActive) return;
    // Read again because the stored level may have changed since Awake; the mission found now
    // replaces the earlier one.
    const int level = StoredLevel();
    SemiMission* mission = MissionOfLevel(level);
    if (!mission) {
        // A career index beyond the scene's missions starts nothing; the level plays without a mission.
        engine::Debug::LogWarning("MissionManager {}: career level {} has no {} mission; none starts", name(),
                                  level, NameOf(missionName));
        return;
    }
    // Set before the mission starts, so one that completes at once still passes the check in
    // OnMissionComplete.
    isActive = true;
    currentMission = mission;
    engine::Ref<MissionManager> self(this);
    mission->StartMission(
        [self] {
            if (MissionManager* manager = self.get()) manager->CompleteMissionCaller();
        },
        std::string(NameOf(missionName)));
}

void MissionManager::CompleteMissionCaller() { OnMissionComplete(); }

void MissionManager::OnMissionComplete() {
    if (!isActive) return;
    currentMission = nullptr;
    isActive = false;
    if (currentAction) {
        // State is cleared and the callback moved out first, so whatever it calls sees this
        // manager as idle.
        std::function<void()> act = std::move(currentAction);
        currentAction = nullptr;
        act();
    } else if (MegaMissionManager* mega = MegaMissionManager::megaMission.get()) {
        mega->EndMission();
    }
}

void MissionManager::OnMissionFail() {
    // The callback is discarded uncalled; failure notifies nobody from here.
    currentAction = nullptr;
    currentMission = nullptr;
    isActive = false;
}

void MissionManager::PlayerPosition() {
    if (SemiMission* mission = currentMission.get()) mission->SetPlayerPosition();
}

REFLECT_DEFINE(MissionManager)
