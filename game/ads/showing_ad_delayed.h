// ShowingAdDelayed: the countdown overlay of the open-world ad timer. Switched on, it pauses the game and
// counts "SHOWING AD IN : 3", 2, 1 on real time, then "SHOWING AD", asks for an interstitial 3.3 s after it
// opened, switches itself off and shows the resume button; the game stays paused until that button is used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class ShowingAdDelayed : public engine::Component {
public:
    engine::Ref<engine::Text> text;              // the countdown label
    engine::Ref<engine::GameObject> tapToStart;  // the resume button, outside this overlay

    // Each time the overlay is switched on: time scale 0 and a fresh countdown.
    void OnEnable() override;

private:
    engine::Routine Countdown();
    void SetText(const char* label);
};

REFLECT_OUT_OF_LINE(ShowingAdDelayed, FIELD(text), FIELD(tapToStart))
