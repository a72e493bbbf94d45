// WindEffect: the wind streaks of the web flight. Every 0.2 s a random adjacent pair of streaks blinks off
// for 0.1 s, while the object is shown.
#pragma once

#include <vector>

#include "engine/core.h"

class WindEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> windObjects;  // the streaks, blinked in adjacent pairs
    int Index = 0;                                             // the first of the pair blinking

    void OnEnable() override;

private:
    engine::Routine Blink();
    void ShowPair(bool show);
};

REFLECT_OUT_OF_LINE(WindEffect, FIELD(windObjects), FIELD(Index))
