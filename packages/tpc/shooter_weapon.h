// ShooterWeapon: a ray weapon (rifle, pistol) held by a character. Each shot casts a ray from the muzzle
// towards the aimed point, up to its range, and hands a hit record (10 damage by default, kind Rifle) to what
// it struck through DeliverHit. Its fire rate limits how often it can shoot; the ShooterManager pulls the
// trigger and aims it.
#pragma once

#include "engine/core.h"
#include "packages/character/hit_record.h"

namespace pkg {

// What one shot did.
struct ShotResult {
    bool fired = false;                      // false: not ready (fire rate) or no owner
    bool hit = false;                        // it struck a collider
    engine::Vector3 from{0.0f};              // where the bullet left
    engine::Vector3 to{0.0f};                // where it ended: the hit point, or the end of the range
    engine::Ref<engine::GameObject> target;  // the object struck (a collider's object)
    int receivers = 0;                       // components that took the hit record
};
REFLECT_OUT_OF_LINE(ShotResult, FIELD(fired), FIELD(hit), FIELD(from), FIELD(to), FIELD(target),
                    FIELD(receivers))

class ShooterWeapon : public engine::Component {
public:
    float damage = 10.0f;   // per shot
    float fireRate = 8.0f;  // shots per second at most
    float range = 100.0f;   // metres
    bool automatic = true;  // keeps firing while the trigger is held; false: one shot per pull
    HitType hitType = HitType::Rifle;
    engine::Ref<engine::Transform> muzzle;  // where bullets leave; empty: this object's position
    int hitLayers = engine::LayerMask::kDefaultRaycastLayers;  // triggers are never struck

    // Fires one shot from the muzzle towards `aimPoint` now if the fire rate allows; `attacker` is named in
    // the hit record and its own colliders are never struck.
    ShotResult Fire(const engine::Vector3& aimPoint, engine::GameObject* attacker);
    bool ready() const;  // the fire rate allows a shot now
    engine::Vector3 muzzlePosition() const;
    int shotsFired() const { return shots_; }

    engine::Event<const ShotResult&> onShot;  // after every shot (muzzle flash, sound, tracer)

private:
    double nextShotTime_ = -1.0;
    int shots_ = 0;
};
REFLECT_OUT_OF_LINE(ShooterWeapon, FIELD(damage), FIELD(fireRate), FIELD(range), FIELD(automatic),
                    FIELD(hitType), FIELD(muzzle), FIELD(hitLayers),
                    PROP_RO(ready, [](Self& w) { return w.ready(); }),
                    PROP_RO(shotsFired, [](Self& w) { return w.shotsFired(); }))

}  // namespace pkg
