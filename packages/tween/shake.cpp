// Shake paths: alternating jolts with random size and sign changes, shrinking with fade-out, ending at zero.
#include "packages/tween/shake.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pkg {

std::vector<engine::Vector3> ShakePath(const ShakeParams& p, uint32_t seed) {
    const int jolts =
        std::max(1, int(std::lround(std::max(0.0f, p.duration) * float(std::max(1, p.vibrato)))));
    const float randomness = std::clamp(p.randomness, 0.0f, 180.0f) / 180.0f;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    std::vector<engine::Vector3> path;
    path.reserve(jolts + 2);
    path.push_back(engine::Vector3(0.0f));
    // Each axis swings to the other side at every jolt; randomness shortens swings and sometimes keeps the
    // side, so the path stops being a plain back-and-forth.
    engine::Vector3 side;
    for (int a = 0; a < 3; ++a) side[a] = unit(rng) < 0.5f ? -1.0f : 1.0f;
    for (int i = 0; i < jolts; ++i) {
        const float fade = p.fadeOut ? 1.0f - float(i) / float(jolts) : 1.0f;
        engine::Vector3 offset;
        for (int a = 0; a < 3; ++a) {
            if (unit(rng) >= randomness * 0.5f) side[a] = -side[a];
            const float size = 1.0f - randomness * unit(rng) * 0.5f;
            offset[a] = side[a] * size * p.strength[a] * fade;
        }
        path.push_back(offset);
    }
    path.push_back(engine::Vector3(0.0f));
    return path;
}

engine::Vector3 ShakeOffset(const std::vector<engine::Vector3>& path, float share) {
    if (path.size() < 2) return engine::Vector3(0.0f);
    share = std::clamp(share, 0.0f, 1.0f);
    const float pos = share * float(path.size() - 1);
    const size_t i = std::min(path.size() - 2, size_t(pos));
    const float t = pos - float(i);
    return path[i] + (path[i + 1] - path[i]) * t;
}

}  // namespace pkg
