// CharacterGun and CharacterMeleeWeapon: what a weapon object the robot can hold tells the character package.
// A gun fires its projectile template from its muzzle at the camera's aim point, at its fire rate; a melee
// weapon makes the robot's punches hit harder.
#pragma once

#include <string>

#include "engine/core.h"

namespace pkg {

class CharacterGun : public engine::Component {
public:
    std::string weaponName = "Blaster";
    float fireRate = 4.0f;                  // shots per second while the fire button is held
    bool automatic = true;                  // false: one shot per press of the fire button
    engine::Prefab projectile;              // made at the muzzle for every shot, facing the aim point
    engine::Ref<engine::Transform> muzzle;  // shots leave here; empty: the weapon's own object
    float range = 200.0f;                   // metres of the aiming ray from the camera
    std::string sound = "gunshot";          // played at the muzzle per shot ("" none)

    engine::Transform* Muzzle() { return muzzle ? muzzle.get() : transform(); }
};
REFLECT(CharacterGun, FIELD(weaponName), FIELD(fireRate), FIELD(automatic), FIELD(muzzle), FIELD(range),
        FIELD(sound))

class CharacterMeleeWeapon : public engine::Component {
public:
    std::string weaponName = "Club";
    float damageMultiplier = 2.0f;  // times the bare punches' damage while it is held
};
REFLECT(CharacterMeleeWeapon, FIELD(weaponName), FIELD(damageMultiplier))

}  // namespace pkg
