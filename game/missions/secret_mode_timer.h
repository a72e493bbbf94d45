// SecretModeTimer: the countdown to the beat-'em-up mode on a panel. At zero it shows the mode panel; from
// the second unlock on (the "PlaySecondTime" setting) it also shows a close button that starts a further
// two-minute countdown. The remaining time reads as minutes and seconds, rounded up to the next second.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

// "mm:ss" of a countdown with `timeToDisplay` seconds left, counted up by one second so it never reads
// 00:00 while time is left (59.5 s reads 01:00).
std::string SecretModeTimeText(float timeToDisplay);

// The countdown both secret-mode timers share: seconds left on game time, shown as "mm:ss", and what happens
// at zero (each timer's own ModeUnlocked).
class SecretModeCountdown : public engine::Component {
public:
    engine::Ref<engine::GameObject> ModePanel;  // the panel the timer shows or hides at zero
    float SecretModeTime = 90.0f;               // "_SecretModeTime": seconds left (the scene's start value)
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;  // "mm:ss"
    float timeValue = 0.0f;              // not used by the countdown

    void OnEnable() override;  // the game runs at normal speed
    void Start() override;     // the countdown starts
    void Update() override;    // on game time
    void DisplayTime(float timeToDisplay);
    virtual void ModeUnlocked() = 0;
    // The mode's play button: this countdown's object goes.
    void PlayBeatumgamplay();
};

REFLECT_OUT_OF_LINE(SecretModeCountdown, FIELD(ModePanel), FIELD_NAMED("_SecretModeTime", SecretModeTime),
                    FIELD(timerIsRunning), FIELD(timeText), FIELD(timeValue), OP(DisplayTime),
                    OP(PlayBeatumgamplay))

class SecretModeTimer : public SecretModeCountdown {
public:
    engine::Ref<engine::GameObject> closebtn;  // restarts the countdown (shown from the second unlock)

    static constexpr float kSecondRoundSeconds = 120.0f;  // the countdown the close button starts
    static constexpr const char* kPlaySecondTimeKey = "PlaySecondTime";

    // Shows the mode panel; from the second time on also the close button and a new 120 s countdown.
    void ModeUnlocked() override;
    void checkPlayer_PlaySecondTime();
    void onCloseBtnPressed();
};

REFLECT_OUT_OF_LINE(SecretModeTimer, BASE(SecretModeCountdown), FIELD(closebtn), OP(ModeUnlocked),
                    OP(checkPlayer_PlaySecondTime), OP(onCloseBtnPressed))
