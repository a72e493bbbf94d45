// The game-play scene's part for pickups around the player, the gift overlay and the unlock offer.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct PickupParts {};

void BuildPickups(Parts& parts);

}  // namespace scenes::gameplay
