// Random: the shared seeded generator of the game (one sequence per seed on every platform).
#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // The seed of the last InitState (the run's --seed; content generators such as the city read it).
    static uint32_t seed();
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();                // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t NextUInt();
};

}  // namespace engine
