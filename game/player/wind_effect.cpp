// WindEffect: the blinking pairs.
#include "game/player/wind_effect.h"

using namespace engine;

// Fewer than two streaks make no pair: the effect logs it once and stays still.
void WindEffect::OnEnable() {
    if (windObjects.size() < 2) {
        Debug::LogWarning("WindEffect on '{}': needs at least two wind objects, has {}", name(),
                          windObjects.size());
        return;
    }
    StartRoutine(Blink());
}

void WindEffect::ShowPair(bool show) {
    for (size_t i = static_cast<size_t>(Index); i <= static_cast<size_t>(Index) + 1 && i < windObjects.size();
         ++i)
        if (GameObject* g = windObjects[i].get()) g->SetActive(show);
}

Routine WindEffect::Blink() {
    for (;;) {
        Index = Random::Range(0, static_cast<int>(windObjects.size()) - 1);
        co_await Wait(0.1f);
        ShowPair(false);
        co_await Wait(0.1f);
        ShowPair(true);
    }
}

REFLECT_DEFINE(WindEffect)
