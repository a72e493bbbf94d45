// SecretModeTimer1: the countdown to the beat-'em-up mode beside its button. At zero the button becomes
// usable and the countdown's panel goes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/missions/secret_mode_timer.h"

class SecretModeTimer1 : public engine::Component {
public:
    engine::Ref<engine::GameObject> ModePanel;   // the countdown's panel, hidden at zero
    engine::Ref<engine::Button> secretmode_btn;  // the mode's button, usable from zero on
    float SecretModeTime = 90.0f;                // "_SecretModeTime": seconds left (the scene's start value)
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;  // "mm:ss"
    float timeValue = 0.0f;              // not used by the countdown

    void OnEnable() override;  // the game runs at normal speed
    void Start() override;     // the countdown starts
    void Update() override;    // on game time

    void DisplayTime(float timeToDisplay);
    // The button becomes usable and the panel goes.
    void ModeUnlocked();
    // The mode's button: this countdown's object goes.
    void PlayBeatumgamplay();
};

REFLECT_OUT_OF_LINE(SecretModeTimer1, FIELD(ModePanel), FIELD(secretmode_btn),
                    FIELD_NAMED("_SecretModeTime", SecretModeTime), FIELD(timerIsRunning), FIELD(timeText),
                    FIELD(timeValue), OP(DisplayTime), OP(ModeUnlocked), OP(PlayBeatumgamplay))
