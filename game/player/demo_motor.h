// DemoMotor: a plain walker for demonstration scenes. Each physics step it pushes its body towards
// movementDirection × walkingSpeed, quickly (walkingSnappyness); with gravity on, the vertical is left to
// gravity.
#pragma once

#include "engine/core.h"

namespace engine {
class Rigidbody;
}

class DemoMotor : public engine::Component {
public:
    engine::Vector3 movementDirection{0.0f};  // where to walk (world, length 0..1), set by whoever drives it
    float walkingSpeed = 5.0f;                // m/s at a full-length direction
    float walkingSnappyness = 50.0f;          // 1/s: acceleration per m/s of velocity error

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body_ = nullptr;
};

REFLECT_OUT_OF_LINE(DemoMotor, FIELD(movementDirection), FIELD(walkingSpeed), FIELD(walkingSnappyness))
