// WolfShooting: held gun fire, the missile pods and the count of the vehicle's shots.
#include "game/combat/wolf_shooting.h"

#include "engine/core/stats.h"

pkg::WeaponLauncher* WolfShooting::Launcher() {
    if (!weaponControler) weaponControler = GetComponentInChildren<pkg::WeaponLauncher>(true);
    return weaponControler.get();
}

void WolfShooting::Start() { Launcher(); }

void WolfShooting::Update() {
    if (!firing) return;
    if (pkg::WeaponLauncher* launcher = Launcher()) {
        launcher->LaunchWeapon(kFirstGun);
        launcher->LaunchWeapon(kSecondGun);
    }
}

void WolfShooting::MissileFire() {
    if (pkg::WeaponLauncher* launcher = Launcher())
        launcher->LaunchWeapon(engine::Random::Range(kFirstPod, kSecondPod + 1));
}

void WolfShooting::LateUpdate() {
    pkg::WeaponLauncher* launcher = Launcher();
    if (!launcher) return;
    int total = 0;
    for (int i = 0; i < static_cast<int>(launcher->weapons.size()); ++i) total += launcher->shotsFired(i);
    if (total > counted_) engine::Stats::Add("combat.shots_fired", total - counted_);
    counted_ = total;
}

REFLECT_DEFINE(WolfShooting)
