// MeleeManager: the close-combat half of a character's weapons. Holds the current melee weapon (bare fists
// when there is none: the unarmed values below), swings it on the fire button (useInput) or on Attack(), and
// at the strike hands a Melee hit record to every target in front of the character, once per target per
// swing, reporting each to the character's ThirdPersonController (OnMeleeHit) and to onMeleeHit.
#pragma once

#include <string>

#include "engine/core.h"
#include "packages/character/hit_record.h"
#include "packages/tpc/melee_weapon.h"

namespace pkg {

class MeleeManager : public engine::Component {
public:
    engine::Ref<MeleeWeapon> currentWeapon;  // empty: fists
    bool useInput = false;                   // the fire button swings (off: the robot punches in fist mode)
    std::string fireButton = "Fire";
    float unarmedDamage = 10.0f;  // fists: damage, reach, radius, swing time
    float unarmedReach = 0.9f;
    float unarmedRadius = 0.6f;
    float unarmedAttackTime = 0.4f;
    float chestHeight = 1.1f;  // metres above the feet where strikes land

    void SetCurrentWeapon(MeleeWeapon* weapon);  // nullptr: fists
    void UnEquipWeapon();
    // Starts a swing; false while one is under way. The strike follows after the weapon's hit delay.
    bool Attack();
    // The strike at once, without a swing (what Attack does when its delay runs out). Returns targets struck.
    int Strike();
    bool isAttacking() const { return swingLeft_ > 0.0f; }

    engine::Event<const HitRecord&, engine::GameObject&> onMeleeHit;

    void Awake() override;
    void Update() override;

private:
    float swingLeft_ = 0.0f;
    float strikeIn_ = -1.0f;
};
REFLECT_OUT_OF_LINE(MeleeManager, FIELD(currentWeapon), FIELD(useInput), FIELD(fireButton),
                    FIELD(unarmedDamage), FIELD(unarmedReach), FIELD(unarmedRadius), FIELD(unarmedAttackTime),
                    FIELD(chestHeight), OP(SetCurrentWeapon), OP(UnEquipWeapon), OP(Attack), OP(Strike),
                    PROP_RO(isAttacking, [](Self& m) { return m.isAttacking(); }))

}  // namespace pkg
