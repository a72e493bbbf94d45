// RayHitComparer: the distance ordering.
#include "game/combat/ray_hit_comparer.h"

// Compares distance alone, so a sort treats equally distant hits as equivalent.
int RayHitComparer::Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const {
    if (x.distance < y.distance) return -1;
    if (x.distance > y.distance) return 1;
    return 0;
}
