// Shakes: a value jolted back and forth around where it started and brought back exactly there. The path is
// a chain of random offsets (vibrato of them per second) whose sizes come from the strength per axis, vary
// with the randomness, and shrink to nothing with fade-out; the last point is always the start.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace pkg {

struct ShakeParams {
    float duration = 1.0f;           // seconds
    engine::Vector3 strength{1.0f};  // largest offset per axis (units, or degrees for rotations)
    int vibrato = 10;                // jolts per second
    float randomness = 90.0f;        // 0..180: 0 swings strictly back and forth, 180 anywhere
    bool fadeOut = true;             // jolts shrink to nothing by the end
};

// The offsets of a shake, one per jolt plus the closing zero (the first point is the start, zero too).
// The same seed gives the same path.
std::vector<engine::Vector3> ShakePath(const ShakeParams& params, uint32_t seed);

// The offset at `share` (0..1) of the shake's time along a path from ShakePath.
engine::Vector3 ShakeOffset(const std::vector<engine::Vector3>& path, float share);

}  // namespace pkg
