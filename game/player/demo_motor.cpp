// DemoMotor: velocity-error acceleration on the body.
#include "game/player/demo_motor.h"

#include "engine/physics/rigidbody.h"

using namespace engine;

// Pushes the body in proportion to its velocity error, so it brakes as well as speeds up; without
// a Rigidbody it logs once and stays idle.
void DemoMotor::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) Debug::LogError("DemoMotor on '{}': needs a Rigidbody on its object", name());
}

void DemoMotor::FixedUpdate() {
    if (!body_) return;
    const Vector3 wanted = movementDirection * walkingSpeed;
    Vector3 push = (wanted - body_->velocity()) * walkingSnappyness;
    if (body_->useGravity()) push.y = 0.0f;
    // Acceleration mode leaves mass out of the result.
    body_->AddForce(push, ForceMode::Acceleration);
}

REFLECT_DEFINE(DemoMotor)
