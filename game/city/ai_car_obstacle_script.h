// AICarObstacleScript: settings kept on every traffic car for an obstacle reaction that the game does not
// use; its start-up, trigger and colour-reset steps do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"

class AICarObstacleScript : public engine::Component {
public:
    float damage = 1;            // not used
    engine::Prefab hitEffect;    // not used
    bool removeOnHit = false;    // not used
    float randomRotation = 360;  // degrees, not used

    void ResetColor() {}
};

REFLECT_OUT_OF_LINE(AICarObstacleScript, FIELD(damage), FIELD(removeOnHit), FIELD(randomRotation),
                    OP(ResetColor))
