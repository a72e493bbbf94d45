// CharacterShooter: the robot's weapon hands (the shooter and melee managers of the character package). It
// holds the weapon the game hands it: with a CharacterGun the fire button shoots instead of punching, the
// aim button aims, and the robot turns to the camera's heading and raises its gun arm towards the aim point
// while it aims and for a moment after every shot; with a CharacterMeleeWeapon the punches hit harder.
// Without a weapon the robot punches as before.
//
// Controls: "Fire" (held: automatic weapons fire at their rate), "Aim" (held). The strong punch
// ("StrongPunch") still punches while a gun is held. Nothing fires while the character's controls are blocked
// (custom actions such as rope flights, ignoring input, death).
//
// A shot: the aim point is where the camera's centre ray (the weapon's range long) first meets something
// that is not the robot, else the ray's end; the weapon's projectile template is made at the muzzle facing
// that point, and onShot is raised with it. The projectile deals the damage.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "packages/character/character_gun.h"
#include "packages/character/character_input.h"
#include "packages/character/character_motor.h"

namespace pkg {

class CharacterShooter : public engine::Component {
public:
    // ---- scene set-up
    engine::Ref<CharacterInput> input;       // empty: the one on this object
    engine::Ref<CharacterMotor> motor;       // empty: the one on this object
    engine::Ref<engine::Animator> animator;  // empty: the one on this object or a child
    engine::Ref<engine::Camera> camera;      // aims along its centre; empty: the main camera
    std::string fireButton = "Fire";
    std::string aimButton = "Aim";
    int aimLayers = engine::LayerMask::kDefaultRaycastLayers;  // what the aiming ray meets (no triggers)
    float aimPoseSeconds = 0.6f;                               // s the gun arm stays up after a shot

    // ---- the weapon in hand
    // Takes a gun (nullptr: none): fist mode goes off, the fire button shoots.
    void SetCurrentWeapon(CharacterGun* weapon);
    // Takes a melee weapon (nullptr: none): fist mode on, punches times its multiplier.
    void SetMeleeWeapon(CharacterMeleeWeapon* weapon);
    // Drops whatever is held: bare punches again.
    void UnEquip();
    CharacterGun* currentWeapon() const { return gun_.get(); }
    CharacterMeleeWeapon* currentMeleeWeapon() const { return melee_.get(); }

    // true: the fire button is left alone (a menu over the game takes the clicks); false: it fires again
    // once it has been let go.
    void HoldFire(bool hold);
    // Fires the gun once now when it is ready (fire rate); false without a gun or when not ready.
    bool Shoot();
    // Where a shot would go now (see above).
    engine::Vector3 AimPoint() const;
    bool isAiming() const { return aiming_; }
    int shotsFired() const { return shots_; }

    engine::Event<engine::GameObject*> onShot;  // after each shot, with the projectile (null without one)

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;
    void OnDisable() override;

private:
    engine::Camera* Aiming() const;
    void FaceAim();
    void SetPunchDamage(float multiplier);

    engine::Ref<CharacterGun> gun_;
    engine::Ref<CharacterMeleeWeapon> melee_;
    bool aiming_ = false;
    bool holdFire_ = false;
    bool releaseHold_ = false;  // the hold ends once the fire button is up
    float poseLeft_ = 0.0f;
    double nextShot_ = 0.0;
    int shots_ = 0;
    engine::Vector3 lastAim_{0.0f};
    float baseWeakDamage_ = -1.0f, baseStrongDamage_ = -1.0f;
};

REFLECT_OUT_OF_LINE(CharacterShooter, FIELD(input), FIELD(motor), FIELD(animator), FIELD(camera),
                    FIELD(fireButton), FIELD(aimButton), FIELD(aimLayers), FIELD(aimPoseSeconds), OP(Shoot),
                    OP(UnEquip), OP(HoldFire), PROP_RO(isAiming, [](Self& s) { return s.isAiming(); }),
                    PROP_RO(shotsFired, [](Self& s) { return s.shotsFired(); }),
                    PROP_RO(hasGun, [](Self& s) { return s.currentWeapon() != nullptr; }))

// The nearest hit of a ray that is not on `ignoreRoot` or below it (triggers never count). False: none
// within `maxDistance`.
bool RaycastIgnoring(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                     const engine::Transform* ignoreRoot, engine::RaycastHit& hit,
                     int layerMask = engine::LayerMask::kDefaultRaycastLayers);

}  // namespace pkg
