// FlyPlayerShooter: held fire through the weapon controller.
#include "game/player/fly_player_shooter.h"

#include "packages/vehicles/weapon_launcher.h"

// Holds a firing flag and slot that Update turns into a launch request each frame; disabling
// clears the flag, so firing does not resume on re-enabling.
void FlyPlayerShooter::Start() {
    if (!weapon) weapon = GetComponent<pkg::WeaponLauncher>();
}

void FlyPlayerShooter::StartShooting(int weaponIndex) {
    shooting = true;
    index = weaponIndex;
}

void FlyPlayerShooter::Update() {
    if (!shooting) return;
    if (pkg::WeaponLauncher* launcher = weapon.get()) launcher->LaunchWeapon(index);
}

REFLECT_DEFINE(FlyPlayerShooter)
