// RenderSettings: the look of the world shared by every camera: fog, ambient light, sky colours and the sun
// used when the scene has no Light. Reset to the defaults when a scene unloads, so each scene sets its own.
#pragma once

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
REFLECT_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Exponential;
    static inline Color fogColor{0.62f, 0.70f, 0.78f, 1.0f};
    static inline float fogDensity = 0.01f;       // per metre (exponential modes)
    static inline float fogStartDistance = 0.0f;  // metres (linear mode)
    static inline float fogEndDistance = 300.0f;  // metres (linear mode)

    static inline Color ambientSkyColor{0.52f, 0.58f, 0.68f, 1.0f};     // ambient light from above
    static inline Color ambientGroundColor{0.30f, 0.27f, 0.24f, 1.0f};  // ambient light from below
    static inline float ambientIntensity = 1.0f;

    static inline Color skyColor{0.36f, 0.58f, 0.86f, 1.0f};  // the sky overhead (Skybox cameras)
    static inline Color horizonColor{0.75f, 0.82f, 0.88f,
                                     1.0f};  // the sky at the horizon (fog colour with fog)

    // The sun when no Light is enabled: direction the light travels, colour, intensity.
    static inline Vector3 defaultSunDirection{0.35f, -0.8f, 0.45f};
    static inline Color defaultSunColor{1.0f, 0.96f, 0.88f, 1.0f};
    static inline float defaultSunIntensity = 1.0f;

    static inline bool shadows = true;           // the sun casts shadows (when its Light allows)
    static inline float shadowDistance = 60.0f;  // metres from the camera that get shadows

    static void Reset();
};

}  // namespace engine
