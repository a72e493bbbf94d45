// AliveCityManager: barrels and other props at the street points.
#include "game/city/alive_city_manager.h"

namespace {
// One pass over the street points decides for each whether it gets a barrel, another prop or
// nothing. The barrel draw comes first, and only points that fail it advance the counter that
// spaces out the other props.
constexpr float kBarrelAside = 10.0f;  // metres along the point's right
constexpr float kBarrelShare = 0.3f;   // of the draw range
constexpr int kEveryOther = 3;         // points skipped before the next non-barrel prop
}  // namespace

void AliveCityManager::Start() {
    const int n = static_cast<int>(prefabsToSpawn.size());
    if (n == 0) return;
    if (n == 1)
        engine::Debug::LogWarning("AliveCityManager on '" + name() +
                                  "': one template only; the points get barrels alone");
    engine::Transform* under = parent ? parent->transform() : nullptr;
    // Scaling by the template count cancels out: with 4 templates the range is 40 and barrels take
    // draws between 0 and 12, still three in ten.
    const float range = 10.0f * static_cast<float>(n);
    for (const auto& point : pointsToTransformAt) {
        if (!point) continue;
        const float r = engine::Random::Range(0.0f, range);
        if (r > 0.0f && r < kBarrelShare * range) {
            const engine::Prefab& barrel = prefabsToSpawn[0];
            const engine::Vector3 at = point->position() + point->right() * kBarrelAside;
            if (engine::GameObject* g = engine::Instantiate(barrel, under)) {
                g->transform()->SetPosition(at);
                ++spawned;
            }
        } else if (j == kEveryOther) {
            if (n > 1) {
                // Starting at 1 keeps the barrel out of this draw.
                const engine::Prefab& prop = prefabsToSpawn[static_cast<size_t>(engine::Random::Range(1, n))];
                if (engine::GameObject* g = engine::Instantiate(prop, under)) {
                    g->transform()->SetPosition(point->position());
                    ++spawned;
                }
            }
            // Reset even when nothing could be placed. From 0, three points raise j to 3 and the
            // fourth lands here; barrel points leave j alone.
            j = 0;
        } else {
            ++j;
        }
    }
}

REFLECT_DEFINE(AliveCityManager)
