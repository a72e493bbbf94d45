// SecretModeTimer1: the countdown to the beat-'em-up mode beside its button. At zero the button becomes
// usable and the countdown's panel goes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/missions/secret_mode_timer.h"

class SecretModeTimer1 : public SecretModeCountdown {
public:
    engine::Ref<engine::Button> secretmode_btn;  // the mode's button, usable from zero on

    // The button becomes usable and the panel goes.
    void ModeUnlocked() override;
};

REFLECT_OUT_OF_LINE(SecretModeTimer1, BASE(SecretModeCountdown), FIELD(secretmode_btn), OP(ModeUnlocked))
