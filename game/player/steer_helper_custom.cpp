// SteerHelperCustom: the ground ray, the rotation freeze and the grace routine.
#include "game/player/steer_helper_custom.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

void SteerHelperCustom::Start() {
    if (!rb) rb = GetComponent<Rigidbody>();
}

void SteerHelperCustom::FixedUpdate() {
    Rigidbody* body = rb.get();
    onGround = false;

    // Down from just above the vehicle's origin (a vehicle's origin rests on the road, and a ray starting
    // inside the road would miss it); the vehicle's own colliders are not ground.
    constexpr float kLift = 0.5f;
    RaycastHit hits[8];
    const Vector3 from = transform()->position() + Vector3(0.0f, kLift, 0.0f);
    const int count = Physics::RaycastNonAlloc(from, Vector3(0.0f, -1.0f, 0.0f), hits, 8, rayHeight + kLift,
                                               Physics::kDefaultRaycastLayers);
    bool hit = false;
    for (int i = 0; i < count && !hit; ++i) hit = !body || hits[i].rigidbody() != body;

    if (hit) {
        onGround = true;
        if (graceStarted_) {
            StopRoutine(GroundHelper);
            GroundHelper = {};
            graceStarted_ = false;
        }
    } else if (!graceStarted_) {
        graceStarted_ = true;
        GroundHelper = StartRoutine(GroundGrace());
    }

    if (!body) return;
    const RigidbodyConstraints current = body->constraints();
    const RigidbodyConstraints wanted =
        onGround ? static_cast<RigidbodyConstraints>(static_cast<int>(current) &
                                                     ~static_cast<int>(RigidbodyConstraints::FreezeRotation))
                 : current | RigidbodyConstraints::FreezeRotation;
    if (wanted != current) body->SetConstraints(wanted);
}

// Runs at most once per airborne spell: it stays remembered after it ends, until the ray finds ground.
Routine SteerHelperCustom::GroundGrace() {
    int waited = 0;
    while (!onGround) {
        co_await Wait(1.0f);
        if (++waited >= Threshold) {
            onGround = true;
            break;
        }
    }
}

REFLECT_DEFINE(SteerHelperCustom)
