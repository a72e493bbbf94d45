// TrafficSignal: the state of one stop line's signal (red, yellow, green) that road nodes refer to. Its state
// is set by a TrafficJunction (or by game code); cars read it as they approach the node.
#pragma once

#include "engine/core.h"

namespace pkg {

enum class SignalState { Red = 0, Yellow = 1, Green = 2 };
REFLECT_ENUM(SignalState, Red, Yellow, Green)

class TrafficSignal : public engine::Component {
public:
    SignalState state = SignalState::Green;
    int phase = 0;  // which phase of its junction gives this stop line green

    void SetState(SignalState s);
    // True when a car this far before the stop line (metres) at this speed (m/s) must stop: always on red,
    // on yellow only when it can still stop braking at `comfortDeceleration` (m/s^2).
    bool MustStop(float distance, float speed, float comfortDeceleration) const;

    engine::Event<TrafficSignal&> changed;  // after every change of state
};
REFLECT_OUT_OF_LINE(TrafficSignal, FIELD(state), FIELD(phase), OP(SetState))

}  // namespace pkg
