// The game-play scene's part for the wanted level, its stars, the police cars and policemen.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct PoliceParts {};

void BuildPolice(Parts& parts);

}  // namespace scenes::gameplay
