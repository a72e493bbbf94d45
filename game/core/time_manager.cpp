// TimeManager: the level countdown's switch.
#include "game/core/time_manager.h"

#include "engine/core/debug.h"
#include "game/core/time_script.h"

// A static reference to the live manager gives callers the countdown, and every change reaches the
// TimeScript through the timer object.
void TimeManager::Awake() { instance = this; }

void TimeManager::OnDestroy() {
    // Clears the reference only if it is still this one, so a manager that registered later keeps
    // its place.
    if (instance.get() == this) instance = nullptr;
}

TimeScript* TimeManager::Script() {
    engine::GameObject* object = timer.get();
    TimeScript* script = object ? object->GetComponent<TimeScript>() : nullptr;
    if (!script) engine::Debug::LogError("TimeManager: the timer object is missing or has no TimeScript");
    return script;
}

void TimeManager::StartTime(float t) {
    time = t;
    if (TimeScript* script = Script()) script->time = t;
    if (engine::GameObject* object = timer.get()) object->SetActive(true);
}

void TimeManager::Reset(float t) {
    time = t;
    if (TimeScript* script = Script()) {
        // TimeScript's Update returns at once while this flag is set, so new seconds alone would
        // not restart it.
        script->timeUp = false;
        script->time = t;
    }
}

void TimeManager::TurnOff() {
    if (engine::GameObject* object = timer.get()) object->SetActive(false);
}

REFLECT_DEFINE(TimeManager)
