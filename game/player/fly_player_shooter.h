// FlyPlayerShooter: the flying player's held fire. Between StartShooting and StopShooting the chosen weapon
// of the weapon controller fires every frame it is ready (its own fire rate sets the pace).
#pragma once

#include "engine/core.h"

namespace pkg {
class WeaponLauncher;
}

class FlyPlayerShooter : public engine::Component {
public:
    engine::Ref<pkg::WeaponLauncher> weapon;  // the weapon controller on this object (found at start)
    bool shooting = false;                    // firing now
    int index = 0;                            // the weapon slot fired

    void Start() override;
    void Update() override;
    void OnDisable() override { shooting = false; }

    void StartShooting(int weaponIndex);
    void StopShooting() { shooting = false; }
};

REFLECT_OUT_OF_LINE(FlyPlayerShooter, FIELD(weapon), FIELD(shooting), FIELD(index), OP(StartShooting),
                    OP(StopShooting))
