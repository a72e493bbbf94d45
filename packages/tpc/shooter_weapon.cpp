// One ray-weapon shot: fire-rate gate, the ray past the shooter's own colliders, the hit record.
#include "packages/tpc/shooter_weapon.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace pkg {

using engine::Vector3;

bool ShooterWeapon::ready() const { return engine::Time::time() >= nextShotTime_ - 1e-6; }

Vector3 ShooterWeapon::muzzlePosition() const {
    return muzzle ? muzzle->position() : transform()->position();
}

ShotResult ShooterWeapon::Fire(const Vector3& aimPoint, engine::GameObject* attacker) {
    ShotResult shot;
    if (!ready()) return shot;
    const double now = engine::Time::time();
    const double interval = fireRate > 0.0f ? 1.0 / fireRate : 0.0;
    // Keep the rhythm of a held trigger, but never bank shots after a pause.
    nextShotTime_ =
        (nextShotTime_ >= 0.0 && now - nextShotTime_ < interval) ? nextShotTime_ + interval : now + interval;
    shot.fired = true;
    ++shots_;
    shot.from = muzzlePosition();
    Vector3 direction = aimPoint - shot.from;
    if (engine::SqrMagnitude(direction) < 1e-8f) direction = transform()->forward();
    direction = engine::Normalized(direction);
    shot.to = shot.from + direction * range;

    engine::GameObject* self = attacker ? attacker : gameObject();
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             shot.from, direction, range, hitLayers, engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider) continue;
        const engine::Transform* t = hit.collider->transform();
        if (t->IsChildOf(*self->transform()) || BodyRootOf(hit.collider) == self) continue;
        shot.hit = true;
        shot.to = hit.point;
        shot.target = hit.collider->gameObject();
        HitRecord record;
        record.damage = damage;
        record.attacker = self;
        record.hitType = hitType;
        record.point = hit.point;
        record.direction = direction;
        shot.receivers = DeliverHit(hit.collider->gameObject(), record);
        break;  // RaycastAll is nearest first: the first foreign collider stops the bullet
    }
    onShot(shot);
    return shot;
}

REFLECT_DEFINE(ShotResult)
REFLECT_DEFINE(ShooterWeapon)

}  // namespace pkg
