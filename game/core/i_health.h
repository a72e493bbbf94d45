// IHealth: a player form's health as the rest of the game handles it, whatever keeps it: the vehicles'
// PlayerHealth, or the robot's character health through its adapter. The player manager carries health
// between forms through it; the HUD's power bar follows `healthChanged` of the health published as
// `Current()` (the active vehicle's; the robot's health does not drive the bar).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "game/core/published_interface.h"

class IHealth : public PublishedInterface<IHealth> {
public:
    virtual float CurrentHealth() const = 0;  // health points now; 0 or less is dead
    virtual float MaximumHealth() const = 0;  // full health
    // Takes `amount` of damage as a hit would (messages, death and the level's failure included).
    virtual void DealDamage(float amount) = 0;
    // Adds `amount` up to the full health.
    virtual void Heal(float amount) = 0;
    // Sets the health outright (a form taking over the health of the one it replaces, a revive).
    virtual void SetCurrentHealth(float health) = 0;

    // After every change: the current and the full health.
    engine::Event<float, float> healthChanged;
    // Once per death, when the health reaches 0.
    engine::Event<> died;

    // The health of `form`: the first of its components that is one; nullptr without.
    static IHealth* On(const engine::GameObject& form) {
        for (auto& c : form.components())
            if (auto* health = dynamic_cast<IHealth*>(c.get()); health && !c->destroyRequested())
                return health;
        return nullptr;
    }

protected:
    ~IHealth() = default;
    void RaiseChanged() { healthChanged(CurrentHealth(), MaximumHealth()); }
};
