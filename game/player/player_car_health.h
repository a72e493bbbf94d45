// PlayerCarHealth: the vehicle health of a form that fills itself when it starts; otherwise the same damage,
// message, death and power bar as PlayerHealth.
#pragma once

#include "engine/core/reflection.h"
#include "game/player/player_health.h"

class PlayerCarHealth : public PlayerHealth {
public:
    void Start() override;  // currentHealth = totalHealth
};

REFLECT_OUT_OF_LINE(PlayerCarHealth, BASE(PlayerHealth), OP(ApplyDamage), OP(Death))
