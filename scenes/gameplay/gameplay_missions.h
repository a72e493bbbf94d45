// The game-play scene's part for career missions, phone-call quests, enemy pointers and navigation aids.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/missions/mission_manager.h"
#include "scenes/gameplay/gameplay_scene.h"

class MegaMissionManager;
class QuestManager;
class IntelligentDistanceCalculator;

namespace scenes::gameplay {

// One career level: its kind, its targets and points, its time limit and its texts.
struct CareerLevelDef {
    MissionManager::MissionName kind = MissionManager::MissionName::Enemies;
    int targets = 5;      // targets spawned
    int points = 1000;    // the level's point target (500 a target)
    float timeLimit = 0;  // seconds on the level timer; 0: untimed
    const char* heading = "";
    const char* statement = "";
    const char* endHeading = "MISSION COMPLETE";
    const char* endStatement = "";
    bool yard = false;      // the level's pointer arrow shows
    bool drugDeal = false;  // the deal's props stand at the site
};

// The career, level 0 first.
const std::vector<CareerLevelDef>& CareerLevels();

// The quests' number and the reward of each.
inline constexpr int kQuestCount = 5;

// What this part built, for the later parts to wire into.
struct MissionParts {
    MegaMissionManager* missions = nullptr;
    std::vector<MissionManager*> managers;  // one per kind, in MissionName order
    QuestManager* quests = nullptr;
    IntelligentDistanceCalculator* questIndicator = nullptr;
    engine::Prefab reachPoint;  // a beacon to reach ("MissionReach" targets)
    engine::Prefab captive;     // a hostage taker to make surrender ("MissionCapture" targets)
    std::vector<engine::Ref<engine::GameObject>> getawayCars;  // the "Chase" targets (inactive)
};

void BuildMissions(Parts& parts);

// The quest panels, the congratulation, the indicator and the pointers (gameplay_missions_ui.cpp).
void BuildQuestUi(Parts& parts, MissionParts& missions);
// The career missions' guides on the HUD (gameplay_missions_ui.cpp).
void BuildMissionGuides(Parts& parts, MissionParts& missions);

}  // namespace scenes::gameplay
