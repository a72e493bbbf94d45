// The game-play scene's part for the robot's and vehicles' weapons, bullets, blasts, mechs and turrets.
#include "scenes/gameplay/gameplay_weapons.h"

#include <memory>

namespace scenes::gameplay {

void BuildWeapons(Parts& parts) { parts.weapons = std::make_shared<WeaponParts>(); }

}  // namespace scenes::gameplay
