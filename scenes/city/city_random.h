// CityRandom: the generator's own seeded number source. The Mersenne Twister sequence is fixed by the C++
// standard and every conversion below is written out in integers, so one seed gives the same city with every
// compiler and library (the standard distributions are not portable).
#pragma once

#include <cstdint>
#include <random>

namespace scenes {

class CityRandom {
public:
    // stream separates the generator's steps: a change in one step never shifts the numbers of another.
    CityRandom(uint32_t seed, uint32_t stream) : engine_(Mix(seed, stream)) {}

    uint32_t Next() { return static_cast<uint32_t>(engine_()); }

    // Uniform in [lo, hi); lo when hi <= lo.
    int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        uint32_t span = static_cast<uint32_t>(hi - lo);
        return lo + static_cast<int>(Next() % span);
    }

    // Uniform whole number in [lo, hi] (both included).
    int32_t Between(int32_t lo, int32_t hi) {
        if (hi <= lo) return lo;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1u;
        uint64_t wide = (static_cast<uint64_t>(Next()) << 32) | Next();
        return static_cast<int32_t>(lo + static_cast<int64_t>(wide % span));
    }

    // True with the given chance in thousandths.
    bool Chance(int perMille) { return Range(0, 1000) < perMille; }

private:
    static uint32_t Mix(uint32_t seed, uint32_t stream) {
        // One round of a 32-bit finaliser over seed and stream, so neighbouring seeds start far apart.
        uint32_t h = seed * 0x9E3779B1u ^ (stream + 0x7F4A7C15u) * 0x85EBCA77u;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    }

    std::mt19937 engine_;
};

}  // namespace scenes
