// CarSpecs: the ratings of a car or bike as the garage shows them.
#pragma once

#include "engine/core/reflection.h"

struct CarSpecs {
    float engine = 0;        // the dict's "speed" rating (the data has no separate engine rating)
    float speed = 0;         // "speed"
    float grip = 0;          // "grip"
    float acceleration = 0;  // "acceleration"
};

REFLECT(CarSpecs, FIELD(engine), FIELD(speed), FIELD(grip), FIELD(acceleration))
