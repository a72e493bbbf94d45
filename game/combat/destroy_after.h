// destroyAfter: removes its object once it has lived `destroyTime` seconds of game time (effects, shells).
#pragma once

#include "engine/core.h"

class destroyAfter : public engine::Component {
public:
    float destroyTime = 5.0f;  // seconds
    float timer = 0.0f;        // seconds lived

    void Update() override;
};

REFLECT_OUT_OF_LINE(destroyAfter, FIELD(destroyTime), FIELD(timer))
