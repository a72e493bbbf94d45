// PlayerHealth: the health of a vehicle form (bike, car, tank). Damage shows "Taking Damage!" at the top of
// the screen and fails the level once the health is gone. While the form is active it is the health the
// HUD's power bar follows (published as IHealth::Current()); the bar's target comes from `healthChanged`.
// The player manager carries the health between the forms through IHealth.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "game/core/i_health.h"

class PlayerHealth : public engine::Component, public IHealth {
public:
    float totalHealth = 2000.0f;    // full health (scene set-up)
    float currentHealth = 2000.0f;  // health now; 0 or less is dead

    // Takes `damage` while alive: the message, the loss, and Death() when it reaches 0. Ignored at 0 or
    // below, so a death fails the level once.
    void ApplyDamage(int damage);
    void TakeDamage(int damage) { ApplyDamage(damage); }  // the "TakeDamage" message of bullets and blasts
    void Death();                                         // fails the level: health down

    void OnEnable() override;   // becomes the health on the HUD's power bar
    void OnDisable() override;  // leaves the bar to the next active form

    float CurrentHealth() const override { return currentHealth; }
    float MaximumHealth() const override { return totalHealth; }
    void DealDamage(float amount) override { ApplyDamage(static_cast<int>(amount)); }
    void Heal(float amount) override;
    void SetCurrentHealth(float health) override;
};

REFLECT_OUT_OF_LINE(PlayerHealth, FIELD(totalHealth), FIELD(currentHealth), OP(ApplyDamage), OP(TakeDamage),
                    OP(Death))
