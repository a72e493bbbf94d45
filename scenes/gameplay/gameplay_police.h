// The game-play scene's part for the wanted level, its stars, the police cars and policemen.
#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "scenes/gameplay/gameplay_scene.h"

class WantedLevelManager;

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct PoliceParts {
    WantedLevelManager* wantedLevel = nullptr;  // switched off in the career mode
    engine::GameObject* stars = nullptr;        // the HUD plate of the five stars (hidden in the career)
    std::vector<engine::Prefab> policeCars;     // the car of each wanted level, 1 .. 5
};

void BuildPolice(Parts& parts);

}  // namespace scenes::gameplay
