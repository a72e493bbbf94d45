// CustomBulletScriptPirex: the player's camera-aimed shot. When it starts it deals its damage at once along
// the main camera's line of sight ("TakeDamage" with 10 to what the ray meets first, the pedestrian's death
// for one tagged "NPC", the impact effect at the aim point), counts as one of the player's shots, and then
// flies as a visible projectile to the aim point, speeding up towards its top speed, and is gone on arrival
// (within 0.5 m). A ray that meets nothing aims at the point `Range` metres along it.
#pragma once

#include "engine/core.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

class CustomBulletScriptPirex : public engine::Component {
public:
    float Speed = 80.0f;                    // m/s now
    float SpeedMax = 80.0f;                 // m/s
    float SpeedMult = 1.0f;                 // m/s gained per second
    float speedTemp = 0.0f;                 // Speed as configured (taken at creation, restored when enabled)
    engine::Ref<engine::GameObject> Owner;  // the object tagged "Player", found at creation
    engine::Vector3 AimPoint{0.0f};         // where the camera's ray met something
    engine::Prefab Explosion;               // impact effect made at the aim point (optional)
    int Range = 250;                        // metres of the aiming ray
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Vector3 target{0.0f};  // where the projectile flies
    engine::RaycastHit hit;        // the aiming ray's hit

    static constexpr int kDamage = 10;
    static constexpr float kArrival = 0.5f;  // metres

    void Awake() override;
    void OnEnable() override { Speed = speedTemp; }
    void Start() override;
    void FixedUpdate() override;

private:
    void IgnoreOwner();
};

REFLECT_OUT_OF_LINE(CustomBulletScriptPirex, FIELD(Speed), FIELD(SpeedMax), FIELD(SpeedMult),
                    FIELD(speedTemp), FIELD(Owner), FIELD(AimPoint), FIELD(Range), FIELD(rigidBody),
                    FIELD(target))
