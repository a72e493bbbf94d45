// PlayerHealth: damage, death and the power bar's source of a vehicle form.
#include "game/player/player_health.h"

#include <algorithm>

#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/ui/show_animation_type.h"
#include "game/ui/ubex_messaging_system.h"

void PlayerHealth::ApplyDamage(int damage) {
    if (currentHealth <= 0.0f) return;
    if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get())
        messages->showPanel(
            "OnScreenMessageTop", [] { return std::string(); }, std::string("Taking Damage!"), std::nullopt,
            1, ShowAnimationType::none, nullptr, 0);
    currentHealth -= static_cast<float>(damage);
    RaiseChanged();
    // The loss is not clamped: with 30 left, a hit of 50 leaves -20, and RaiseChanged runs before
    // died() and Death().
    if (currentHealth <= 0.0f) {
        died();
        Death();
    }
}

void PlayerHealth::Death() {
    if (ILevelFlow* level = ILevelFlow::Current()) level->Fail(LevelFailReason::healthDown);
}

void PlayerHealth::Heal(float amount) {
    // Negated so that NaN is refused along with zero and negative amounts.
    if (!(amount > 0.0f)) return;
    // With totalHealth 2000, healing 1900 by 300 gives 2000; the outer max keeps a health already
    // at 2500 from dropping.
    currentHealth = std::max(currentHealth, std::min(totalHealth, currentHealth + amount));
    RaiseChanged();
}

// Stores the value as given, without a cap or a call to Death().
void PlayerHealth::SetCurrentHealth(float health) {
    currentHealth = health;
    RaiseChanged();
}

void PlayerHealth::OnEnable() { Publish(this, this); }

void PlayerHealth::OnDisable() { Withdraw(this); }

REFLECT_DEFINE(PlayerHealth)
