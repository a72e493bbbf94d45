// WolfShooting: the gun and missile controls of an armed vehicle form. While `firing`, guns 0 and 1 of the
// vehicle's weapon launcher fire (each at its own rate); MissileFire launches missile pod 2 or 3, chosen at
// random. Every shot the launcher fires, whoever pulled its trigger, counts once among the player's shots.
#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "packages/vehicles/weapon_launcher.h"

class WolfShooting : public engine::Component {
public:
    engine::Ref<pkg::WeaponLauncher> weaponControler;  // the vehicle's launcher (found at start)
    bool firing = false;
    engine::Ref<engine::Image> missileButtonImg;  // not used

    static constexpr int kFirstGun = 0, kSecondGun = 1, kFirstPod = 2, kSecondPod = 3;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { firing = false; }

    void ShootFire(bool check) { firing = check; }
    void MissileFire();

private:
    pkg::WeaponLauncher* Launcher();
    int counted_ = 0;  // launcher shots already counted
};

REFLECT_OUT_OF_LINE(WolfShooting, FIELD(weaponControler), FIELD(firing), FIELD(missileButtonImg),
                    OP(ShootFire), OP(MissileFire))
