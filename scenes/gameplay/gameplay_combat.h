// The game-play scene's part for enemies on foot: gangsters, the enemy container, the spawner's enemy
// templates.
#pragma once

#include "engine/core.h"
#include "scenes/gameplay/gameplay_scene.h"

class AIContoller;
class CreateAI;
class EnemyContainer;

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct CombatParts {
    EnemyContainer* container = nullptr;  // templates by mission kind and the spawned enemies' list
    engine::Prefab gangster;              // the gangster on foot
    engine::Prefab policeman;             // the policeman on foot (the same enemy with its cop flag)
    AIContoller* population = nullptr;    // the budget whose enemy templates are the gangsters
    CreateAI* spawner = nullptr;          // the spawner whose enemies join the container's list
};

void BuildCombat(Parts& parts);

}  // namespace scenes::gameplay
