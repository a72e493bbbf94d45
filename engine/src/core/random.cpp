// Random: a 32-bit Mersenne twister with our own (portable) conversions to ranges.
#include "engine/core/random.h"

#include <cmath>
#include <random>

#include "engine/math/quaternion.h"

namespace engine {

namespace {
// One generator, shared by the whole process, feeds every draw, so a result depends on all earlier
// draws by any caller. InitState restarts the sequence, and the same seed with the same calls
// gives the same values. Floats, ranges, points and rotations are all derived from its raw 32-bit
// outputs, and the sphere and circle helpers repeat until a point fits, so they consume a varying
// number of them.
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

namespace {
// Kept apart because the twister cannot report its seed; the starting value must equal the one in
// Gen.
uint32_t g_seed = 12345u;
}  // namespace

void Random::InitState(uint32_t seed) {
    g_seed = seed;
    Gen().seed(seed);
}
uint32_t Random::seed() { return g_seed; }
uint32_t Random::NextUInt() { return Gen()(); }

// The top 24 bits fit a float exactly. Dividing by 16777215, the largest such number, makes both 0
// and 1 possible results.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span may exceed an int: from -2000000000 to 2000000000 it is
    // 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float l = glm::length(p);
        // Points very near the centre are drawn again, as dividing by a tiny length would be
        // imprecise or undefined.
        if (l > 1e-4f) return p / l;
    }
}

Quaternion Random::rotation() { return Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)); }

}  // namespace engine
