// TrafficJunction: runs the signals of one junction in phases. Each phase in turn is green for `greenTime`,
// yellow for `yellowTime`, then every signal is red for `allRedTime` before the next phase; signals of other
// phases stay red. Time is game time, so a paused game holds the lights.
#pragma once

#include <vector>

#include "engine/core.h"
#include "packages/traffic/traffic_signal.h"

namespace pkg {

class TrafficJunction : public engine::Component {
public:
    std::vector<engine::Ref<TrafficSignal>> signals;
    float greenTime = 10.0f;  // seconds
    float yellowTime = 2.0f;  // seconds
    float allRedTime = 1.0f;  // seconds of red everywhere between phases
    int currentPhase = 0;

    void Start() override;
    void Update() override;

    int phaseCount() const;
    float phaseTime() const { return timer_; }  // seconds into the current phase step
    // Jumps to the start of a phase (green for its signals).
    void SetPhase(int phase);

private:
    enum class Step { Green, Yellow, AllRed };
    void Apply();
    Step step_ = Step::Green;
    float timer_ = 0.0f;
};
REFLECT_OUT_OF_LINE(TrafficJunction, FIELD(signals), FIELD(greenTime), FIELD(yellowTime), FIELD(allRedTime),
                    FIELD(currentPhase), OP(SetPhase))

}  // namespace pkg
