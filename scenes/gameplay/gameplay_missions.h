// The game-play scene's part for career missions, phone-call quests, enemy pointers and navigation aids.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct MissionParts {};

void BuildMissions(Parts& parts);

}  // namespace scenes::gameplay
