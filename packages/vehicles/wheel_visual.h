// WheelVisual: puts a wheel's model where its WheelCollider says the wheel is: at the end of the suspension,
// steered and spinning. The pose is taken in the vehicle body's space and written as the model's local pose,
// so the model's parent must be the body or a pivot at the body's origin (a bike's leaning model): a wheel
// under a leaning pivot leans with it. Updated every physics step, so the renderer's smoothing applies.
#pragma once

#include "engine/core.h"
#include "engine/physics/wheel_collider.h"

namespace pkg {

class WheelVisual : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> wheel;  // the wheel shown
    engine::Ref<engine::Transform> body;       // the vehicle body (the wheel's Rigidbody object when empty)
    // Extra turn of the model in the wheel's axes (a cylinder stands along Y: (0, 0, 90) lays it on its
    // side as an axle along X).
    engine::Vector3 modelRotation{0.0f, 0.0f, 90.0f};

    void FixedUpdate() override;
    // Places the model now (also done every physics step).
    void Place();
};
REFLECT_OUT_OF_LINE(WheelVisual, FIELD(wheel), FIELD(body), FIELD(modelRotation), OP(Place))

}  // namespace pkg
