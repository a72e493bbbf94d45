// The game-play scene's part for enemies on foot: gangsters, the enemy container, the spawner's enemy
// templates.
#include "scenes/gameplay/gameplay_combat.h"

#include <memory>

namespace scenes::gameplay {

void BuildCombat(Parts& parts) { parts.combat = std::make_shared<CombatParts>(); }

}  // namespace scenes::gameplay
