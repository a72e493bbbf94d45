// The game-play scene's part for pickups around the player, the gift overlay and the unlock offer.
#include "scenes/gameplay/gameplay_pickups.h"

#include <memory>

namespace scenes::gameplay {

void BuildPickups(Parts& parts) { parts.pickups = std::make_shared<PickupParts>(); }

}  // namespace scenes::gameplay
