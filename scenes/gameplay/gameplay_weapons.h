// The game-play scene's part for the robot's and vehicles' weapons, bullets, blasts, mechs and turrets: the
// robot's guns (held in the right hand, chosen in the weapon-selection panel that the "Weapon" button and
// its HUD button open, aimed with "Aim" and fired with "Fire"), the limb, jump and landing effects, the
// flying car's twin guns and missile pods, the count of the tank's shots, and in the open world the mechs
// and anti-aircraft turrets at sites away from the player's start.
#pragma once

#include <vector>

#include "engine/core.h"
#include "scenes/gameplay/gameplay_scene.h"

#include "engine/ui/text.h"
#include "packages/character/character_shooter.h"

class RobotCustomEffects;
class WolfShooting;
class MechEnemyAi;

// Names the robot's fire button after what it does now: "PUNCH" with bare fists or a melee weapon, "FIRE"
// with a gun in the hand.
class FireButtonLabel : public engine::Component {
public:
    engine::Ref<pkg::CharacterShooter> hands;
    engine::Ref<engine::Text> label;
    void Update() override;

private:
    int shown_ = -1;  // 0 punch, 1 fire
};
REFLECT_OUT_OF_LINE(FireButtonLabel, FIELD(hands), FIELD(label))

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct WeaponParts {
    RobotCustomEffects* robotEffects = nullptr;   // the robot's weapons, panel and effects
    pkg::CharacterShooter* robotHands = nullptr;  // the robot's gun hands (fire, aim, shots)
    engine::GameObject* weaponSlot = nullptr;     // the weapon-selection panel (hidden until opened)
    WolfShooting* flyerGuns = nullptr;            // the flying car's guns and missile pods
    std::vector<MechEnemyAi*> mechs;              // the walking mechs (open world)
    std::vector<MechEnemyAi*> turrets;            // the anti-aircraft turrets (open world)
    engine::Prefab enemyBullet;  // the visible bullet of an enemy's shot (CustomBulletScript)
};

void BuildWeapons(Parts& parts);

}  // namespace scenes::gameplay
