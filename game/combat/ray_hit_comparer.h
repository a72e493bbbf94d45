// RayHitComparer: orders ray hits by distance, nearest first (the rope sorts the hits of its rays with it).
#pragma once

#include "engine/physics/raycast_hit.h"

class RayHitComparer {
public:
    // Negative when x is nearer than y, positive when farther, 0 for equal distances.
    int Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const;
    // As a strict ordering, for std::sort.
    bool operator()(const engine::RaycastHit& x, const engine::RaycastHit& y) const {
        return Compare(x, y) < 0;
    }
};
