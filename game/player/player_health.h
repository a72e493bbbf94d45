// PlayerHealth: the health of a vehicle form (bike, car, tank). Damage shows "Taking Damage!" at the top of
// the screen and fails the level once the health is gone; while the form is active the HUD's power bar
// drifts towards the health fraction. The player manager copies `currentHealth` between the forms.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class PlayerHealth : public engine::Component {
public:
    float totalHealth = 2000.0f;    // full health (scene set-up)
    float currentHealth = 2000.0f;  // health now; 0 or less is dead

    // Takes `damage` while alive: the message, the loss, and Death() when it reaches 0. Ignored at 0 or
    // below, so a death fails the level once.
    void ApplyDamage(int damage);
    void TakeDamage(int damage) { ApplyDamage(damage); }  // the "TakeDamage" message of bullets and blasts
    void Death();                                         // fails the level: health down

    void Update() override;  // the HUD power bar

protected:
    void Damage(int damage);
    void UpdatePowerBar();
};

REFLECT_OUT_OF_LINE(PlayerHealth, FIELD(totalHealth), FIELD(currentHealth), OP(ApplyDamage), OP(TakeDamage),
                    OP(Death))
