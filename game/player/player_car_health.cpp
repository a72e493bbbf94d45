// PlayerCarHealth: a vehicle health that starts full.
#include "game/player/player_car_health.h"

void PlayerCarHealth::Start() { SetCurrentHealth(totalHealth); }

REFLECT_DEFINE(PlayerCarHealth)
