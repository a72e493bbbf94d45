// TrafficLights: the lamp cycle.
#include "game/city/traffic_lights.h"

#include "engine/core/game_object.h"

// Runs the lamps as one endless routine that switches objects and waits between steps. OnEnable
// starts it only once Start has run, so the first enabling does not launch two cycles at once. An
// unassigned lamp is skipped.
void TrafficLights::Start() { StartRoutine(Cycle()); }

void TrafficLights::OnEnable() {
    if (started()) StartRoutine(Cycle());
}

void TrafficLights::Show(const engine::Ref<engine::GameObject>& lamp, bool on) {
    if (lamp) lamp->SetActive(on);
}

engine::Routine TrafficLights::Cycle() {
    // A cycle cut short can leave any lamp lit, so all three are set before looping.
    Show(Red, true);
    Show(Yellow, false);
    Show(Green, false);
    for (;;) {
        Show(Red, true);
        co_await engine::Wait(RedTime);
        Show(Red, false);
        Show(Yellow, true);
        co_await engine::Wait(DelayTime);
        Show(Yellow, false);
        Show(Green, true);
        co_await engine::Wait(GreenTime);
        for (int blink = 0; blink < 2; ++blink) {  // off, on, off, on
            Show(Green, false);
            co_await engine::Wait(DelayTime);
            Show(Green, true);
            co_await engine::Wait(DelayTime);
        }
        Show(Green, false);
    }
}

REFLECT_DEFINE(TrafficLights)
