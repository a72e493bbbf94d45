// Explosion: an area blast. Each time it is enabled it finds the colliders within `effectRadius` on
// `effectLayers` (triggers left out) and, with a strength falling from 1 at the centre to 0 at the edge
// (1 - d²/r²): hands a droid's health a blast damage record of strength × `effectDamage`, and gives a rigid
// body a horizontal push of `effectForce` × strength × its offset from the centre.
#pragma once

#include <array>

#include "engine/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/droid/droid_health.h"

class Explosion : public engine::Component {
public:
    float effectRadius = 5.0f;  // metres
    float effectDamage = 5.0f;  // health points at the centre
    float effectForce = 5.0f;   // impulse per metre of offset at full strength
    int effectLayers = engine::LayerMask::kDefaultRaycastLayers;
    int hits = 0;                                    // colliders found by the last blast
    engine::Ref<engine::Rigidbody> targetRigidbody;  // the last body pushed
    engine::Ref<pkg::DroidHealth> targetHealth;      // the last droid damaged

    static constexpr int kMaxColliders = 128;

    // 1 at the centre, 0 at the edge and beyond, for an offset of `distance` metres in a blast of `radius`.
    static float Strength(float distance, float radius);

    void OnEnable() override;

private:
    std::array<engine::Collider*, kMaxColliders> found_{};
};

REFLECT_OUT_OF_LINE(Explosion, FIELD(effectRadius), FIELD(effectDamage), FIELD(effectForce),
                    FIELD(effectLayers), FIELD(hits), FIELD(targetRigidbody), FIELD(targetHealth))
