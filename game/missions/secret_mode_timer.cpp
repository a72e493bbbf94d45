// SecretModeTimer and the countdown both secret-mode timers share: the count, the unlock and its second
// round.
#include "game/missions/secret_mode_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/io/prefs.h"

// Counts SecretModeTime down each frame while timerIsRunning is set, then hands over once to the
// derived timer's ModeUnlocked. The text adds a second before splitting: 90 s gives 91 and reads
// 01:31. In SecretModeTimer a stored flag separates the first unlock from later ones, which offer
// another round through the close button.
std::string SecretModeTimeText(float timeToDisplay) {
    const float t = timeToDisplay + 1.0f;
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void SecretModeCountdown::OnEnable() { engine::Time::SetTimeScale(1.0f); }

void SecretModeCountdown::Start() { timerIsRunning = true; }

void SecretModeCountdown::Update() {
    if (!timerIsRunning) return;
    if (SecretModeTime > 0.0f) {
        SecretModeTime -= engine::Time::deltaTime();
        // The last step can land just below zero: -0.01 becomes 0.99 and reads 00:00. The unlock
        // follows on the next update.
        DisplayTime(SecretModeTime);
        return;
    }
    SecretModeTime = 0.0f;
    // Cleared before the unlock, so ModeUnlocked runs once per countdown.
    timerIsRunning = false;
    ModeUnlocked();
}

void SecretModeCountdown::DisplayTime(float timeToDisplay) {
    if (engine::Text* label = timeText.get()) label->text = SecretModeTimeText(timeToDisplay);
}

void SecretModeTimer::ModeUnlocked() {
    if (engine::GameObject* panel = ModePanel.get()) panel->SetActive(true);
    engine::Time::SetTimeScale(1.0f);
    if (engine::Prefs::GetInt(kPlaySecondTimeKey, 0) == 1)
        checkPlayer_PlaySecondTime();
    else
        engine::Prefs::SetInt(kPlaySecondTimeKey, 1);
}

void SecretModeTimer::checkPlayer_PlaySecondTime() {
    // Only the time is refilled; timerIsRunning stays false, so the round waits for
    // onCloseBtnPressed.
    SecretModeTime = kSecondRoundSeconds;
    if (engine::GameObject* button = closebtn.get()) button->SetActive(true);
}

void SecretModeTimer::onCloseBtnPressed() {
    SecretModeTime = kSecondRoundSeconds;
    timerIsRunning = true;
}

void SecretModeCountdown::PlayBeatumgamplay() { gameObject()->SetActive(false); }

REFLECT_DEFINE(SecretModeCountdown)
REFLECT_DEFINE(SecretModeTimer)
