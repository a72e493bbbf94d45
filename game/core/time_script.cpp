// TimeScript: counting down, the label and the single failure.
#include "game/core/time_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "game/core/i_level_flow.h"

void TimeScript::Awake() { instance = this; }

void TimeScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

std::string TimeScript::Label(float secondsLeft) {
    // Truncated toward zero; the last frame may overshoot below zero, which still reads "0:0".
    // (NaN reads as zero; an absurdly long time stays within an int.)
    const float whole = std::trunc(secondsLeft);
    const int s = whole > 0.0f ? static_cast<int>(std::min(whole, 2.0e9f)) : 0;
    return std::to_string(s / 60) + ":" + std::to_string(s % 60);
}

void TimeScript::Update() {
    if (timeUp) return;
    time -= engine::Time::deltaTime();
    if (engine::Text* label = timerText.get()) label->text = Label(time);
    if (time <= 0) {
        timeUp = true;
        if (ILevelFlow* level = ILevelFlow::Current())
            level->Fail(LevelFailReason::timeUp);
        else
            engine::Debug::LogError(
                "TimeScript: the time is up but there is no LocalGameManager to fail the level");
    }
}

void TimeScript::ResetTime(float t) {
    time = t;
    timeUp = false;
}

REFLECT_DEFINE(TimeScript)
