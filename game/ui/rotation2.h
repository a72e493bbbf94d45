// Rotation2: turns its object about its own y axis, `var` turns per second of game time (coins, pickups).
#pragma once

#include "engine/core/component.h"

class Rotation2 : public engine::Component {
public:
    float var = 1.0f;  // turns per second; negative turns the other way

    void Update() override;
};

REFLECT_OUT_OF_LINE(Rotation2, FIELD(var))
