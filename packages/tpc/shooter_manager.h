// ShooterManager: the ranged half of a character's weapons. Holds the current ray weapon, aims it (through
// the screen centre of the camera for the player, along the character's own forward for AI) and fires it at
// its fire rate while the trigger is held (the "Fire" button with useInput, or SetTriggerHeld / Shoot from
// code).
#pragma once

#include <string>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "packages/tpc/shooter_weapon.h"

namespace pkg {

class ShooterManager : public engine::Component {
public:
    engine::Ref<ShooterWeapon> currentWeapon;  // empty: unarmed (nothing fires)
    bool useInput = true;                      // the fire button pulls the trigger
    std::string fireButton = "Fire";
    bool aimFromCamera = true;              // true: along the camera's forward; false: this transform's
    engine::Ref<engine::Camera> aimCamera;  // empty: the main camera
    float aimHeight = 1.4f;                 // metres above the feet an AI aims from (chest)

    void SetCurrentWeapon(ShooterWeapon* weapon);  // nullptr unequips
    void UnEquipWeapon();
    // Holds or releases the trigger (AI and on-screen buttons); the weapon fires in Update at its rate.
    void SetTriggerHeld(bool held);
    bool triggerHeld() const { return held_; }
    // One shot now if the weapon is ready. The result says whether it fired and what it struck.
    ShotResult Shoot();
    // Where the weapon aims now: the first thing along the aim ray, or the end of the weapon's range.
    engine::Vector3 AimPoint() const;

    void Awake() override;
    void Update() override;

private:
    bool held_ = false;
    bool pulledThisPress_ = false;
};
REFLECT_OUT_OF_LINE(ShooterManager, FIELD(currentWeapon), FIELD(useInput), FIELD(fireButton),
                    FIELD(aimFromCamera), FIELD(aimCamera), FIELD(aimHeight), OP(SetCurrentWeapon),
                    OP(UnEquipWeapon), OP(SetTriggerHeld), OP(Shoot),
                    PROP_RO(triggerHeld, [](Self& s) { return s.triggerHeld(); }))

}  // namespace pkg
