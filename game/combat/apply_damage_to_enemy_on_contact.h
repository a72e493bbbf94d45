// ApplyDamageToEnemyOnContact: ramming damage on a fast body's trigger. When the body moves faster than
// `RequiredSpeedForDamage` and its trigger meets something: a traffic car takes a hit of 100 (a wreck), and
// every body within `ExplosionRadius` of this object but its own gets an explosion push.
#pragma once

#include <array>

#include "engine/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class ApplyDamageToEnemyOnContact : public engine::Component {
public:
    float damageToApply = 40.0f;               // not used
    int enemyLayerIndex = 8;                   // not used
    float ExplosionRadius = 2.0f;              // metres
    float ExplosionForce = 10.0f;              // impulse of the push at its centre
    int RequiredSpeedForDamage = 5;            // m/s the own body must exceed
    engine::Ref<engine::Rigidbody> rigidbody;  // the own body (this object's or a parent's; found at start)

    static constexpr int kCarDamage = 100;
    static constexpr float kUpwardsModifier = 3.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static constexpr int kMaxColliders = 64;
    std::array<engine::Collider*, kMaxColliders> found_{};
};

REFLECT_OUT_OF_LINE(ApplyDamageToEnemyOnContact, FIELD(damageToApply), FIELD(enemyLayerIndex),
                    FIELD(ExplosionRadius), FIELD(ExplosionForce), FIELD(RequiredSpeedForDamage),
                    FIELD(rigidbody))
