// WeaponLauncher: the numbered weapons of an armed vehicle (guns, missile pods, a tank's cannon), each with
// its own fire rate. LaunchWeapon(index) fires that weapon when it is ready; calling it every frame while the
// trigger is held fires at the weapon's rate.
//
//   Gun      a ray from the muzzle (with a little scatter): the object hit gets the message "TakeDamage" with
//            the weapon's damage (an int), its body a push; a short tracer line shows the shot.
//   Missile  a projectile (pkg::Missile) flying from the muzzle until it touches something or has flown the
//            weapon's range; it then bursts: every body within the blast radius is thrown with
//            AddExplosionForce and every object within it gets "TakeDamage" (full damage for the one it hit,
//            falling off towards the edge of the blast for the others).
// Shots never hit the launcher's own vehicle (everything under its root object).
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "packages/vehicles/fresh_state.h"

namespace pkg {

enum class WeaponKind { Gun = 0, Missile = 1 };
REFLECT_ENUM(WeaponKind, Gun, Missile)

struct VehicleWeapon {
    std::string name = "Gun";
    WeaponKind kind = WeaponKind::Gun;
    engine::Ref<engine::Transform>
        muzzle;                      // shots leave along its forward (+Z); the launcher's object if empty
    float fireRate = 8.0f;           // shots per second
    int damage = 10;                 // "TakeDamage" amount (missiles: for the object hit directly)
    float range = 150.0f;            // metres: a gun's ray, a missile's flight before it bursts
    float spread = 0.6f;             // degrees of random scatter of a gun
    float impactForce = 150.0f;      // N·s pushing a body hit by a gun
    float projectileSpeed = 70.0f;   // m/s of a missile
    float projectileGravity = 0.0f;  // times the world's gravity on a missile (a shell drops a little)
    float explosionRadius = 5.0f;    // metres of a missile's blast
    float explosionForce = 9000.0f;  // N·s of the blast's push at its centre
    float upwardsModifier = 1.0f;    // metres the blast's push centre sits below it (throws things up)
    int ammo = -1;                   // shots left; -1 never runs out
    std::string sound = "gunshot";   // clip played at the muzzle per shot ("" none)
};
REFLECT_OUT_OF_LINE(VehicleWeapon, FIELD(name), FIELD(kind), FIELD(muzzle), FIELD(fireRate), FIELD(damage),
                    FIELD(range), FIELD(spread), FIELD(impactForce), FIELD(projectileSpeed),
                    FIELD(projectileGravity), FIELD(explosionRadius), FIELD(explosionForce),
                    FIELD(upwardsModifier), FIELD(ammo), FIELD(sound))

// What a shot hit: a gun's ray, or a missile's burst.
struct WeaponHit {
    engine::Ref<engine::GameObject> object;  // the object hit (a body's object; missing for an air burst)
    engine::Vector3 point{0.0f};             // where
    engine::Vector3 normal{0.0f};            // surface normal there (zero for an air burst)
    int weapon = -1;                         // index of the weapon that fired
    int damage = 0;                          // damage sent to `object`
};

class WeaponLauncher : public engine::Component {
public:
    std::vector<VehicleWeapon> weapons;                      // numbered from 0
    int hitMask = engine::LayerMask::kDefaultRaycastLayers;  // layers shots hit
    bool sounds = true;                                      // play the weapons' sounds
    bool tracers = true;                                     // draw a short line for each gun shot

    // Fires weapon `index` when it is ready (its fire rate allows and it has ammunition). True when it fired.
    // An index out of range logs one error and fires nothing.
    bool LaunchWeapon(int index);
    // Whether weapon `index` would fire now.
    bool CanFire(int index) const;
    int shotsFired(int index) const;  // shots of that weapon so far (0 for a bad index)
    // The last thing a shot of this launcher hit (guns at once, missiles when they burst).
    const WeaponHit& lastHit() const { return rt_.lastHit; }
    // Raised for every hit: gun rays that hit, missile bursts.
    engine::Event<const WeaponHit&>& hitEvent() { return rt_.hitEvent; }

    // Missiles report their bursts here.
    void ReportHit(const WeaponHit& hit);

private:
    struct Runtime {
        std::vector<double> nextShot;  // game time each weapon is ready again
        std::vector<int> shots;
        WeaponHit lastHit;
        engine::Event<const WeaponHit&> hitEvent;
    };
    void FireGun(int index, VehicleWeapon& weapon);
    void FireMissile(int index, VehicleWeapon& weapon);
    engine::Transform* MuzzleOf(const VehicleWeapon& weapon) const;
    void EnsureSlots();

    FreshState<Runtime> rt_;
};
REFLECT_OUT_OF_LINE(WeaponLauncher, FIELD(weapons), FIELD(hitMask), FIELD(sounds), FIELD(tracers),
                    OP(LaunchWeapon), OP(CanFire), OP(shotsFired))

// True when `t` is `root` or lies below it.
bool IsUnder(const engine::Transform* t, const engine::Transform* root);

}  // namespace pkg
