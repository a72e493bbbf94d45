// PickupSpin: turns a pickup's model about the vertical and lets it float up and down, so a pickup lying in
// the street catches the eye.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class PickupSpin : public engine::Component {
public:
    float degreesPerSecond = 120.0f;  // turn about the vertical
    float bobHeight = 0.15f;          // metres up and down from where it started
    float bobSeconds = 1.6f;          // one float up and down

    void Start() override;   // remembers the resting height
    void Update() override;  // on game time

private:
    float restY_ = 0.0f;
    float phase_ = 0.0f;
};

REFLECT_OUT_OF_LINE(PickupSpin, FIELD(degreesPerSecond), FIELD(bobHeight), FIELD(bobSeconds))
