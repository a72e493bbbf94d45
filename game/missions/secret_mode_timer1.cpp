// SecretModeTimer1: the button's unlock at the end of the shared countdown.
#include "game/missions/secret_mode_timer1.h"

#include "engine/core/time.h"

void SecretModeTimer1::ModeUnlocked() {
    if (engine::Button* button = secretmode_btn.get()) button->interactable = true;
    if (engine::GameObject* panel = ModePanel.get()) panel->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

REFLECT_DEFINE(SecretModeTimer1)
