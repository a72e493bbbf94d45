// KilometersHandler: a movement flag that scene events raise and clear (entering and leaving a stretch).
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class KilometersHandler : public engine::Component {
public:
    bool ISinMovement = false;

    void onEnter() { ISinMovement = true; }
    void onExit() { ISinMovement = false; }
};

REFLECT(KilometersHandler, FIELD(ISinMovement), OP(onEnter), OP(onExit))
