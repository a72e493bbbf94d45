// TrafficSignal: state changes and the stop decision for approaching cars.
#include "packages/traffic/traffic_signal.h"

#include <algorithm>

namespace pkg {

void TrafficSignal::SetState(SignalState s) {
    if (s == state) return;
    state = s;
    changed(*this);
}

bool TrafficSignal::MustStop(float distance, float speed, float comfortDeceleration) const {
    if (state == SignalState::Green) return false;
    if (state == SignalState::Red) return true;
    const float brakingDistance = speed * speed / (2.0f * std::max(0.1f, comfortDeceleration));
    return distance > brakingDistance;
}

REFLECT_DEFINE(TrafficSignal)

}  // namespace pkg
