// Missile: the projectile of a WeaponLauncher's missile weapons (and the tank's shell). It flies on its own
// (no physics body: swept sphere casts each physics step, so it cannot tunnel through thin walls at speed),
// bursts on the first thing it touches that is not its own vehicle, or in the air once it has flown its
// range. The burst throws every body within its radius (AddExplosionForce, impulse) and sends "TakeDamage"
// to every object within it: full damage to the object hit, falling off linearly to nothing at the edge
// for the others. A smoke trail follows it; a fireball and the "explosion" sound mark the burst.
#pragma once

#include "engine/core.h"
#include "packages/vehicles/weapon_launcher.h"

namespace pkg {

// How a missile flies and bursts (filled from the weapon that fires it).
struct MissileSpec {
    engine::Ref<WeaponLauncher> launcher;  // told of the burst (may be missing)
    engine::Ref<engine::Transform> owner;  // the launching vehicle's root: never hit, never damaged
    int weapon = -1;
    engine::Vector3 velocity{0.0f, 0.0f, 70.0f};  // m/s at launch
    float speed = 70.0f;                          // m/s along the launch direction
    float gravity = 0.0f;                         // times the world's gravity
    float range = 150.0f;                         // metres of flight before an air burst
    int damage = 50;                              // for the object hit directly
    float radius = 5.0f;                          // metres
    float force = 9000.0f;                        // N·s at the centre
    float upwardsModifier = 1.0f;
    int hitMask = engine::LayerMask::kDefaultRaycastLayers;
    bool sounds = true;
};

class Missile : public engine::Component {
public:
    MissileSpec spec;
    float travelled = 0.0f;  // metres flown
    bool exploded = false;
    engine::Vector3 velocity{0.0f};  // m/s now

    // A new missile object at `position` facing `rotation`, flying as `spec` says.
    static Missile* Launch(const MissileSpec& spec, const engine::Vector3& position,
                           const engine::Quaternion& rotation);
    // Bursts at `point` now; `hitObject` (may be null) takes the full damage.
    void Explode(const engine::Vector3& point, const engine::Vector3& normal, engine::GameObject* hitObject);

    void Start() override;
    void FixedUpdate() override;
};
REFLECT_OUT_OF_LINE(Missile, FIELD(travelled), FIELD(exploded), FIELD(velocity))

}  // namespace pkg
