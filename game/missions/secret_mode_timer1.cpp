// SecretModeTimer1: the countdown and the button's unlock.
#include "game/missions/secret_mode_timer1.h"

#include "engine/core/time.h"

void SecretModeTimer1::OnEnable() { engine::Time::SetTimeScale(1.0f); }

void SecretModeTimer1::Start() { timerIsRunning = true; }

void SecretModeTimer1::Update() {
    if (!timerIsRunning) return;
    if (SecretModeTime > 0.0f) {
        SecretModeTime -= engine::Time::deltaTime();
        DisplayTime(SecretModeTime);
        return;
    }
    SecretModeTime = 0.0f;
    timerIsRunning = false;
    ModeUnlocked();
}

void SecretModeTimer1::DisplayTime(float timeToDisplay) {
    if (engine::Text* label = timeText.get()) label->text = SecretModeTimeText(timeToDisplay);
}

void SecretModeTimer1::ModeUnlocked() {
    if (engine::Button* button = secretmode_btn.get()) button->interactable = true;
    if (engine::GameObject* panel = ModePanel.get()) panel->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void SecretModeTimer1::PlayBeatumgamplay() { gameObject()->SetActive(false); }

REFLECT_DEFINE(SecretModeTimer1)
