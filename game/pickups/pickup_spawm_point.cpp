// PickupSpawmPoint: the free-spot test of a spawn point.
#include "game/pickups/pickup_spawm_point.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/pickups/pickup.h"

// Overlaps a sphere round the point, triggers included, then looks for a Pickup on each hit and
// its parents, stopping at the first one found.
bool PickupSpawmPoint::CanSpawnPickup(float radius, int sphereCastMask) {
    constexpr int kCapacity = 64;
    engine::Collider* found[kCapacity];
    const int n =
        engine::Physics::OverlapSphereNonAlloc(transform()->position(), radius, found, kCapacity,
                                               sphereCastMask, engine::QueryTriggerInteraction::Collide);
    canSpawn = true;
    // With no hits the loop body does not run and the point counts as free.
    for (int i = 0; i < n && canSpawn; ++i)
        if (engine::GameObject* g = found[i]->gameObject(); g && g->GetComponentInParent<Pickup>())
            canSpawn = false;
    return canSpawn;
}

REFLECT_DEFINE(PickupSpawmPoint)
