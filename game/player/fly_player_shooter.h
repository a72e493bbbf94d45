// FlyPlayerShooter: the flying player's held fire. Between StartShooting and StopShooting the chosen weapon
// of the weapon controller fires every frame it is ready (its own fire rate sets the pace). When the car
// carries the vehicle gun controls (WolfShooting), the held fire is theirs: both guns fire through them and
// this component fires nothing itself, so no trigger pull is ever fired twice.
#pragma once

#include "engine/core.h"
#include "game/combat/wolf_shooting.h"

namespace pkg {
class WeaponLauncher;
}

class FlyPlayerShooter : public engine::Component {
public:
    engine::Ref<pkg::WeaponLauncher> weapon;  // the weapon controller on this object (found at start)
    engine::Ref<WolfShooting> guns;  // the vehicle gun controls on this object, if any (found at start)
    bool shooting = false;           // firing now
    int index = 0;                   // the weapon slot fired

    void Start() override;
    void Update() override;
    void OnDisable() override { StopShooting(); }

    void StartShooting(int weaponIndex);
    void StopShooting();
};

REFLECT_OUT_OF_LINE(FlyPlayerShooter, FIELD(weapon), FIELD(guns), FIELD(shooting), FIELD(index),
                    OP(StartShooting), OP(StopShooting))
