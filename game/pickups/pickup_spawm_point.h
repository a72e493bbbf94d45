// PickupSpawmPoint: a spot in the city where a pickup may be placed (the object carries a small trigger on
// the spawn-slot layer). It is occupied while a pickup stands on it and tells whether a pickup already lies
// near it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class PickupSpawmPoint : public engine::Component {
public:
    bool occupied = false;  // a pickup stands here
    bool canSpawn = false;  // the answer of the last CanSpawnPickup

    // True when no pickup's collider lies within `radius` metres of the point on the layers of
    // `sphereCastMask` (also stored in canSpawn).
    bool CanSpawnPickup(float radius, int sphereCastMask);
};

REFLECT_OUT_OF_LINE(PickupSpawmPoint, FIELD(occupied), FIELD(canSpawn), OP(CanSpawnPickup))
