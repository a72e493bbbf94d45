// The city's life in a game-play scene: the population budget and spawner on the object that follows the
// player's form, the pool of pedestrians, the road-node triggers that ask for vehicles near the player, the
// street props that fall when touched, and the props scattered at the street points.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

class AIContoller;
class CreateAI;

namespace scenes::gameplay {

// Population numbers of the game-play city (its scene set-up).
struct CityLifeDef {
    int pedestrianPool = 32;  // pooled pedestrians
    int maxHumans = 24;       // live pedestrians at most
    int maxVehicles = 8;      // vehicles the spawner adds near the player
    int maxEnemies = 3;
    float instantiateTime = 0.5f;  // seconds between two spawns of one kind
    float snapDistance = 200.0f;   // metres a drawn point may be from the pedestrians' area
    int triggerEvery = 2;          // every n-th road node between junctions asks for vehicles
};

// Adds the city's life to the scene under construction (after the city and the player).
void BuildCityLife(Parts& parts, const CityLifeDef& def = CityLifeDef());

}  // namespace scenes::gameplay
