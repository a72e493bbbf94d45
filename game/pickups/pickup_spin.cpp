// PickupSpin: the turn and the float.
#include "game/pickups/pickup_spin.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

// Start records a resting height and a starting phase; Update adds to the current rotation but
// recomputes the height from restY_, so the float does not drift.
void PickupSpin::Start() {
    restY_ = transform()->localPosition().y;
    // Pickups placed together do not float in step.
    phase_ = std::fmod(transform()->position().x * 0.37f + transform()->position().z * 0.61f, 6.2831853f);
}

void PickupSpin::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;
    engine::Transform* t = transform();
    t->SetLocalRotation(engine::Euler(0.0f, degreesPerSecond * dt, 0.0f) * t->localRotation());
    // With bobSeconds at 1.6, a dt of 0.4 adds a quarter turn; wrapping keeps the phase small and
    // precise.
    phase_ = std::fmod(phase_ + dt * 6.2831853f / bobSeconds, 6.2831853f);
    engine::Vector3 p = t->localPosition();
    p.y = restY_ + bobHeight * std::sin(phase_);
    t->SetLocalPosition(p);
}

REFLECT_DEFINE(PickupSpin)
