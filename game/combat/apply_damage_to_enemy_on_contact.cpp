// ApplyDamageToEnemyOnContact: the speed test, the traffic car's wreck and the shove around the impact.
#include "game/combat/apply_damage_to_enemy_on_contact.h"

#include "engine/physics/physics.h"
#include "game/city/traffic_car_health.h"
#include "packages/character/hit_record.h"

// Turns a fast trigger contact into damage and a push. Start finds the body whose speed decides
// everything: without one, or at or below the required speed, a contact does nothing. Above it, a
// struck traffic car takes its hit first, then the bodies around are pushed, whatever was struck.
void ApplyDamageToEnemyOnContact::Start() {
    if (!rigidbody) rigidbody = GetComponentInParent<engine::Rigidbody>();
}

void ApplyDamageToEnemyOnContact::OnTriggerEnter(engine::Collider& other) {
    const engine::Rigidbody* own = rigidbody.get();
    if (!own || engine::Magnitude(own->velocity()) <= static_cast<float>(RequiredSpeedForDamage)) return;
    engine::Rigidbody* otherBody = other.attachedRigidbody();
    engine::GameObject* struck = otherBody ? otherBody->gameObject() : other.gameObject();
    // The tag may sit on the body's object or on the collider's own, so both are tested.
    if (struck->CompareTag("TrafficCar") || other.gameObject()->CompareTag("TrafficCar")) {
        TrafficCarHealth* health = struck->GetComponent<TrafficCarHealth>();
        if (!health) health = other.GetComponentInParent<TrafficCarHealth>();
        if (health) {
            pkg::HitRecord hit;
            hit.damage = static_cast<float>(kCarDamage);
            health->OnHit(hit);
        }
    }
    const engine::Vector3 centre = transform()->position();
    const int n =
        engine::Physics::OverlapSphereNonAlloc(centre, ExplosionRadius, found_.data(), kMaxColliders);
    for (int i = 0; i < n; ++i) {
        engine::Rigidbody* body = found_[static_cast<size_t>(i)]->attachedRigidbody();
        if (!body || body == own) continue;
        body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier);
    }
    // Drops the pointers so that none is kept to a collider destroyed later.
    found_.fill(nullptr);
}

REFLECT_DEFINE(ApplyDamageToEnemyOnContact)
