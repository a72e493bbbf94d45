// AmbientKinematicBody: a street prop (bench, bin, hydrant, lamp post, barrel) that stands frozen until the
// player or a "Cone" touches it, then falls freely and freezes again kinematicTimeThreshold seconds after
// the last touch. The prop and its direct children go on the layer ray queries ignore, so the rope and the
// sensors pass through it. The touch is felt by a trigger volume on the prop (or a child of it).
#pragma once

#include "engine/core.h"

namespace engine {
class Rigidbody;
}

class AmbientKinematicBody : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;    // the prop's body, found at start
    float kinematicTimeThreshold = 5.0f;  // seconds of free fall after the last touch

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void turnKinemtic();  // freezes the prop (by name, after a touch)
};

REFLECT_OUT_OF_LINE(AmbientKinematicBody, FIELD(rb), FIELD(kinematicTimeThreshold), OP(turnKinemtic))
