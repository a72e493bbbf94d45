// The "GamePlay" scene (build index 3): the level's managers, the state panels (HUD, pause, result, failure,
// revive offer, rate-us), the notices, the objective panel, the ad countdown slot and the generated city.
// "DuskwebGamePlay" (build index 4), the open world that the mode selection starts and the level's close
// button reaches, and "GamePlay_Dask_New 2" (build index 7), the arena city that the arena selection's play
// button opens, are built by the same builder, told which one it builds. The builder runs one
// function per part, in order; the player and the missions add theirs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "scenes/city/gameplay_city.h"

class LocalGameManager;
class UIManager;
class ObjectiveManager;
class TimeManager;
class TextPopupController;
class PlayerManager;
class RopeManager;

namespace scenes {

inline constexpr int kGamePlayBuildIndex = 3;
inline constexpr int kDuskwebGamePlayBuildIndex = 4;
inline constexpr int kArenaCityBuildIndex = 7;

// Registers "GamePlay", "DuskwebGamePlay", the arena city and the guided tutorial ("TutorialOpenWorld"),
// and the permanent UI among the cross-scene managers (calling it again changes nothing).
void RegisterGamePlayScene();
// Which game-play scene a build makes.
struct GamePlaySceneDef {
    const char* name;    // the scene's name
    int buildIndex;      // its place in the build order
    bool openWorld;      // the open world: its environment root is the level's open-world environment
    bool arena = false;  // the arena city: its district comes from the chosen arena's key
};
inline constexpr GamePlaySceneDef kGamePlayScene{"GamePlay", kGamePlayBuildIndex, false};
inline constexpr GamePlaySceneDef kDuskwebGamePlayScene{"DuskwebGamePlay", kDuskwebGamePlayBuildIndex, true};
inline constexpr GamePlaySceneDef kArenaCityScene{"GamePlay_Dask_New 2", kArenaCityBuildIndex, true, true};

// The city seed of an arena's key ("0-0", "1-2", ...): each arena its own district, the same every time.
uint32_t ArenaCitySeed(const std::string& arenaKey);
// Where the player starts in the arena city of `seed`: one of the city's kerbside pickup points, picked by
// the seed, so each arena opens on its own corner (the layout's own start when it has none).
Pose ArenaCityStart(const CityLayout& layout, uint32_t seed);

void BuildGamePlayScene(engine::Scene& scene, const GamePlaySceneDef& def);

namespace gameplay {

// The later parts' own records, each declared in its builder's header.
struct CombatParts;
struct WeaponParts;
struct PoliceParts;
struct PickupParts;
struct MissionParts;

// What the parts built so far, for the later parts to wire into.
struct Parts {
    const GamePlaySceneDef* scene = &kGamePlayScene;  // which of the game-play scenes is built
    engine::GameObject* world = nullptr;              // the environment root (open-world environment)
    engine::GameObject* managers = nullptr;           // parent of the manager objects
    engine::GameObject* canvas = nullptr;             // the scene's screen canvas
    LocalGameManager* manager = nullptr;
    UIManager* ui = nullptr;
    ObjectiveManager* objective = nullptr;
    TimeManager* timer = nullptr;
    TextPopupController* popups = nullptr;
    GamePlayCity city;                       // the generated city, its traffic, minimap and free camera
    PlayerManager* player = nullptr;         // the player's forms (BuildPlayer)
    RopeManager* rope = nullptr;             // the robot's rope (BuildTraversal)
    std::shared_ptr<CombatParts> combat;     // enemies on foot (BuildCombat)
    std::shared_ptr<WeaponParts> weapons;    // weapons, bullets, mechs (BuildWeapons)
    std::shared_ptr<PoliceParts> police;     // the wanted level (BuildPolice)
    std::shared_ptr<PickupParts> pickups;    // pickups, gifts, unlock offer (BuildPickups)
    std::shared_ptr<MissionParts> missions;  // missions, quests, pointers (BuildMissions)
};

// One function per part, in the order the builder runs them.
void BuildWorld(Parts& parts);     // the environment root
void BuildManagers(Parts& parts);  // level manager, UI manager, timers, objective, popups, ads
void BuildCanvas(Parts& parts);    // the screen canvas
void BuildHud(Parts& parts);       // points, pause button, timer, video coins, controls hint
void BuildCity(Parts& parts);      // the city, sky, sun, traffic, minimap and free camera
void BuildObjectivePanel(Parts& parts);
void BuildPausePanel(Parts& parts);   // with the control bindings
void BuildResultPanel(Parts& parts);  // title, stars, award lines, double coins, home, retry, continue
void BuildFailPanel(Parts& parts);
void BuildRevivePanel(Parts& parts);  // watch and close (and home in the open world)
void BuildRateUsPanel(Parts& parts);
void BuildNotices(Parts& parts);      // no video, no connection, power-up offer
void BuildAdCountdown(Parts& parts);  // the open-world ad overlay and its resume button
void BuildPopupLayer(Parts& parts);   // floating score texts
void BuildMessaging(Parts& parts);    // the message panels' master canvas

}  // namespace gameplay
}  // namespace scenes
