// TimeScript: the level's countdown on the timer object. While the object is on it counts game time down
// (a paused game does not count), shows whole minutes and seconds ("1:5" for 65 s) and fails the level once
// when the time is up.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

class TimeScript : public engine::Component {
public:
    static inline engine::Ref<TimeScript> instance;
    engine::Ref<engine::Text> timerText;  // the label
    float startTime = 0;                  // not used
    float time = 0;                       // seconds left
    bool timeUp = false;                  // the level was failed by this countdown

    void Awake() override;  // becomes `instance`
    void OnDestroy() override;
    void Update() override;

    void ResetTime(float t);  // `t` seconds left, counting again

    // "minutes:seconds" of the whole seconds left, without leading zeros ("1:5", "0:9"); below zero "0:0".
    static std::string Label(float secondsLeft);
};

REFLECT_OUT_OF_LINE(TimeScript, STATIC_FIELD(instance), FIELD(timerText), FIELD(startTime), FIELD(time),
                    FIELD(timeUp), OP(ResetTime))
