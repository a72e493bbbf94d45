// WheelVisual: the wheel model follows its collider's pose.
#include "packages/vehicles/wheel_visual.h"

#include "engine/physics/physics.h"

namespace pkg {

void WheelVisual::FixedUpdate() { Place(); }

void WheelVisual::Place() {
    engine::WheelCollider* w = wheel.get();
    if (!w) return;
    engine::Transform* frame = body.get();
    // An empty body is filled once from the wheel's Rigidbody and kept; until one is found, the
    // model stays put and the next step retries.
    if (!frame) {
        engine::Rigidbody* rb = w->attachedRigidbody();
        if (!rb) return;
        body = frame = rb->transform();
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    w->GetWorldPose(position, rotation);
    const engine::Quaternion toBody = engine::Inverse(frame->rotation());
    // With an unturned body at x = 10 and the wheel at x = 11, the local x is 1.
    transform()->SetLocalPosition(toBody * (position - frame->position()));
    // The rightmost turn applies first, so modelRotation lays the mesh on its axle before steering
    // and spin act.
    transform()->SetLocalRotation(toBody * rotation * engine::Euler(modelRotation));
}

REFLECT_DEFINE(WheelVisual)

}  // namespace pkg
