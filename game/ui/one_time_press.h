// ONE_TIME_PRESS: presses the on-screen button on its object once when the scene starts, for half a second of
// game time (a lesson that shows a control being used).
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

class ONE_TIME_PRESS : public engine::Component {
public:
    void Start() override;                          // starts "pressOne"
    void PressOnce() { StartRoutine(pressOne()); }  // the same press again (scenarios)
    // Presses the on-screen button handler on this object, waits 0.5 s of game time, releases it.
    engine::Routine pressOne();
};

REFLECT_OUT_OF_LINE(ONE_TIME_PRESS, OP(PressOnce))
