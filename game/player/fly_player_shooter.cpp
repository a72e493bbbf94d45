// FlyPlayerShooter: held fire through the weapon controller, or through the vehicle gun controls.
#include "game/player/fly_player_shooter.h"

#include "packages/vehicles/weapon_launcher.h"

void FlyPlayerShooter::Start() {
    if (!weapon) weapon = GetComponent<pkg::WeaponLauncher>();
    if (!guns) guns = GetComponent<WolfShooting>();
}

void FlyPlayerShooter::StartShooting(int weaponIndex) {
    shooting = true;
    index = weaponIndex;
    // Looked up again because this call can come before Start; StopShooting and Update then work
    // from the same reference.
    if (!guns) guns = GetComponent<WolfShooting>();
    if (WolfShooting* g = guns.get()) g->ShootFire(true);
}

// OnDisable also calls this, so a stop without an earlier start must do no harm; it uses guns only
// if already found.
void FlyPlayerShooter::StopShooting() {
    shooting = false;
    if (WolfShooting* g = guns.get()) g->ShootFire(false);
}

void FlyPlayerShooter::Update() {
    if (!shooting || guns) return;
    if (pkg::WeaponLauncher* launcher = weapon.get()) launcher->LaunchWeapon(index);
}

REFLECT_DEFINE(FlyPlayerShooter)
