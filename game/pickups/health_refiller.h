// HealthRefiller: a health drop (left where a gangster fell). Touched by the player it restores the active
// form's health and is gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class HealthRefiller : public engine::Component {
public:
    static constexpr float kRefilledHealth = 2000.0f;  // the health it restores (every form's full health)

    void OnTriggerEnter(engine::Collider& other) override;
    // Restores the active form's health and removes the refiller (once).
    void Refill();

private:
    bool used_ = false;
};

REFLECT_OUT_OF_LINE(HealthRefiller, OP(Refill))
