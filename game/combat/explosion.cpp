// Explosion: the blast's damage records and pushes.
#include "game/combat/explosion.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "packages/droid/droid_health.h"

using engine::Vector3;

// Enabling the component sets off one blast: OnEnable gathers colliders into a fixed array, and
// Strength turns each one's offset into the factor that scales both damage and push.
float Explosion::Strength(float distance, float radius) {
    if (radius <= 0.0f) return 0.0f;
    // With radius 5, an offset of 2.5 gives 1 - 6.25/25 = 0.75; past the edge the negative result
    // clamps to 0.
    return engine::Mathf::Clamp01(1.0f - (distance * distance) / (radius * radius));
}

void Explosion::OnEnable() {
    const Vector3 centre = transform()->position();
    hits = engine::Physics::OverlapSphereNonAlloc(centre, effectRadius, found_.data(), kMaxColliders,
                                                  effectLayers, engine::QueryTriggerInteraction::Ignore);
    const Vector3 backward = -transform()->forward();
    for (int i = 0; i < hits; ++i) {
        engine::Collider* c = found_[static_cast<size_t>(i)];
        if (!c || c->isTrigger()) continue;
        // Measured to the collider's transform, so a large collider can touch the sphere and still
        // get strength 0.
        const Vector3 d = c->transform()->position() - centre;
        const float s = Strength(engine::Magnitude(d), effectRadius);
        if (auto* health = c->GetComponentInParent<pkg::DroidHealth>()) {
            pkg::DroidDamage damage;
            damage.type = pkg::DroidDamageType::Explosion;
            damage.amount = s * effectDamage;
            damage.direction = backward;
            health->ApplyDamage(damage);
            targetHealth = health;
        }
        if (engine::Rigidbody* body = c->attachedRigidbody()) {
            // With the default force, an offset of 2.5 m along x gives 5 * 0.75 * 2.5 = 9.375.
            body->AddForce(Vector3(effectForce * s * d.x, 0.0f, effectForce * s * d.z),
                           engine::ForceMode::Impulse);
            targetRigidbody = body;
        }
    }
    found_.fill(nullptr);
}

REFLECT_DEFINE(Explosion)
