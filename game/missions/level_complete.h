// LevelComplete: the result screen's "Showing Ad After" countdown. Each time the screen opens it counts 3,
// 2, 1 on real time, hides the countdown and reveals the button row 4.5 s after the opening.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class LevelComplete : public engine::Component {
public:
    engine::Ref<engine::GameObject> Buttons;  // the row revealed after the countdown
    engine::Ref<engine::GameObject> Ad;       // the countdown panel
    engine::Ref<engine::Text> AdText;         // its label

    void OnEnable() override;

private:
    engine::Routine Countdown();
};

REFLECT_OUT_OF_LINE(LevelComplete, FIELD(Buttons), FIELD(Ad), FIELD(AdText))
