// Rotation: turns its object about its own z axis, `var` turns per second of game time (loading rings,
// sun bursts behind rewards).
#pragma once

#include "engine/core/component.h"

class Rotation : public engine::Component {
public:
    float var = 1.0f;  // turns per second; negative turns the other way

    void Update() override;
};

REFLECT_OUT_OF_LINE(Rotation, FIELD(var))
