// Default values of the shared render settings.
#include "engine/render/render_settings.h"

namespace engine {

// These values are shared, and RenderSystem::OnSceneUnloading calls this so one scene's changes
// don't leak into the next. A new setting needs its default here too.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Exponential;
    fogColor = {0.62f, 0.70f, 0.78f, 1.0f};
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientSkyColor = {0.52f, 0.58f, 0.68f, 1.0f};
    ambientGroundColor = {0.30f, 0.27f, 0.24f, 1.0f};
    ambientIntensity = 1.0f;
    skyColor = {0.36f, 0.58f, 0.86f, 1.0f};
    horizonColor = {0.75f, 0.82f, 0.88f, 1.0f};
    // Its length is about 0.98, not exactly 1.
    defaultSunDirection = {0.35f, -0.8f, 0.45f};
    defaultSunColor = {1.0f, 0.96f, 0.88f, 1.0f};
    defaultSunIntensity = 1.0f;
    shadows = true;
    shadowDistance = 60.0f;
}

}  // namespace engine
