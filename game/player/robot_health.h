// RobotHealth: the robot's character health (pkg::CharacterHealth on the same object) seen as a player form's
// health: the player manager reads and sets it through IHealth like a vehicle's, and its changes and its
// death are raised as IHealth's events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "game/core/i_health.h"
#include "packages/character/character_health.h"

class RobotHealth : public engine::Component, public IHealth {
public:
    void Awake() override;  // finds the character health and follows its hits, death and revive

    float CurrentHealth() const override;
    float MaximumHealth() const override;
    void DealDamage(float amount) override;
    void Heal(float amount) override;  // a dead robot is revived with `amount`
    void SetCurrentHealth(float health) override;

private:
    pkg::CharacterHealth* Character() const;
    mutable engine::Ref<pkg::CharacterHealth> character_;
};

REFLECT_OUT_OF_LINE(RobotHealth, PROP_RO(currentHealth, [](Self& h) { return h.CurrentHealth(); }),
                    PROP_RO(maximumHealth, [](Self& h) { return h.MaximumHealth(); }))
