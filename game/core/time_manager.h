// TimeManager: starts, resets and switches off the level's countdown (the timer object that carries the
// TimeScript and its display). A mission with a time limit starts it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class TimeManager : public engine::Component {
public:
    static inline engine::Ref<TimeManager> instance;
    float time = 0;                         // seconds last set
    engine::Ref<engine::GameObject> timer;  // carries the TimeScript and the label

    void Awake() override;  // becomes `instance`
    void OnDestroy() override;

    // Gives the countdown `t` seconds and switches the timer on (a timer that already ran out stays so).
    void StartTime(float t);
    // Gives the countdown `t` seconds and lets it run out again; the timer's visibility is kept.
    void Reset(float t);
    void TurnOff();  // switches the timer off

private:
    class TimeScript* Script();
};

REFLECT_OUT_OF_LINE(TimeManager, STATIC_FIELD(instance), FIELD(time), FIELD(timer), OP(StartTime), OP(Reset),
                    OP(TurnOff))
