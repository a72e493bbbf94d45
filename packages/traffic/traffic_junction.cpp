// TrafficJunction: the phase cycle of a junction's signals.
#include "packages/traffic/traffic_junction.h"

#include <algorithm>

namespace pkg {

// Update adds frame time to timer_ and moves step_ through green, yellow and all-red, while Start
// and SetPhase jump straight to green. Both paths end in Apply, which derives each signal's state
// from currentPhase and step_. The phase count is the highest phase number plus one, so a number
// skipped by the signals still takes its turn.
int TrafficJunction::phaseCount() const {
    int n = 0;
    for (const auto& s : signals)
        if (s) n = std::max(n, s->phase + 1);
    return n;
}

void TrafficJunction::Start() { SetPhase(currentPhase); }

void TrafficJunction::SetPhase(int phase) {
    const int n = std::max(1, phaseCount());
    // The double modulo wraps negative phases too: with 3 phases, -1 gives (-1 + 3) % 3 = 2.
    currentPhase = ((phase % n) + n) % n;
    step_ = Step::Green;
    timer_ = 0.0f;
    Apply();
}

void TrafficJunction::Update() {
    timer_ += engine::Time::deltaTime();
    // Several steps may pass in one long frame.
    for (int guard = 0; guard < 8; ++guard) {
        const float length = step_ == Step::Green    ? greenTime
                             : step_ == Step::Yellow ? yellowTime
                                                     : allRedTime;
        if (timer_ < length) break;
        // Keeps the overshoot, so a late frame does not stretch the cycle.
        timer_ -= length;
        if (step_ == Step::Green) {
            step_ = Step::Yellow;
        } else if (step_ == Step::Yellow) {
            step_ = Step::AllRed;
        } else {
            step_ = Step::Green;
            currentPhase = (currentPhase + 1) % std::max(1, phaseCount());
        }
        Apply();
    }
}

void TrafficJunction::Apply() {
    for (const auto& s : signals) {
        if (!s) continue;
        SignalState want = SignalState::Red;
        if (s->phase == currentPhase && step_ == Step::Green) want = SignalState::Green;
        if (s->phase == currentPhase && step_ == Step::Yellow) want = SignalState::Yellow;
        s->SetState(want);
    }
}

REFLECT_DEFINE(TrafficJunction)

}  // namespace pkg
