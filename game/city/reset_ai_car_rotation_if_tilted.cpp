// ResetAICarRotationIfTilted: the tilt timer and the reset.
#include "game/city/reset_ai_car_rotation_if_tilted.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

// Adds up the frames in which a non-kinematic car is tipped over, then sets it level at its
// current heading, lifts it and restarts the timer. A car without a body is still watched.
void ResetAICarRotationIfTilted::Start() {
    if (!m_RigidBody) m_RigidBody = GetComponent<engine::Rigidbody>();
    resettedRotation = engine::Vector3(0.0f, transform()->eulerAngles().y, 0.0f);
}

void ResetAICarRotationIfTilted::Update() {
    if (m_RigidBody && m_RigidBody->isKinematic()) return;
    // A lean of 30 degrees the other way reads as 330, so 60 to 300 means tipped past 60 degrees
    // on either side.
    const float roll = transform()->eulerAngles().z;  // 0..360 about the car's forward axis
    if (!(roll > 60.0f && roll < 300.0f)) return;
    resetTime += engine::Time::deltaTime();
    if (resetTime <= kResetAfter) return;
    const float heading = transform()->eulerAngles().y;
    transform()->SetRotation(engine::Euler(0.0f, heading, 0.0f));
    transform()->SetPosition(transform()->position() + engine::Vector3(0.0f, kLift, 0.0f));
    resetTime = 0;
}

REFLECT_DEFINE(ResetAICarRotationIfTilted)
