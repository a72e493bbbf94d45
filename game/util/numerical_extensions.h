// NumericalExtensions, FloatExtensions and CollisionLayerExtensions: a linear remap between ranges, a random
// sign, an angle brought into [0, 360) and a layer-mask test.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/random.h"

namespace UbexTechnologyLibrary::Extensions {

class NumericalExtensions {
public:
    // Maps value from [valueRangeMin, valueRangeMax] onto [newRangeMin, newRangeMax], in single precision,
    // without clamping (an empty source range divides by zero).
    static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                             float newRangeMax) {
        return (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin) +
               newRangeMin;
    }
    // -value when a uniform number in [0, 1] from the engine's generator is below negativeProbability.
    static float WithRandomSign(float value, float negativeProbability = 0.5f) {
        return engine::Random::value() < negativeProbability ? -value : value;
    }
};

class FloatExtensions {
public:
    // Degrees brought into [0, 360): the remainder with the dividend's sign, plus 360 when negative. A tiny
    // negative angle would round to 360 itself and is given as 0.
    static float rotationNormalizedDeg(float rotation) {
        float r = std::fmod(rotation, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 360.0f) r = 0.0f;
        return r;
    }
};

class CollisionLayerExtensions {
public:
    // True when bit (layerNumber modulo 32) of mask is set; negative layers wrap the way a 5-bit shift count
    // does (-1 is bit 31).
    static bool MaskContains(int32_t mask, int layerNumber) {
        const int bit = ((layerNumber % 32) + 32) % 32;
        return (static_cast<uint32_t>(mask) >> bit) & 1u;
    }
};

}  // namespace UbexTechnologyLibrary::Extensions
