// Rotate: spins its object about the vertical axis at 100 degrees per second of game time, keeping the
// other two Euler angles it started with (pickups, markers).
#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

class Rotate : public engine::Component {
public:
    engine::Vector3 angle{0.0f};  // Euler angles, degrees; taken from the object at start

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(Rotate, FIELD(angle))
