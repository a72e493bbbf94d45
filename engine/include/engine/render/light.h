// Light: the directional sun of a scene (colour, intensity, shadows). The first enabled one lights the
// world; without any, RenderSettings' default sun does.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };
REFLECT_ENUM(LightShadows, None, Hard, Soft)

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.7f;  // 0 no darkening .. 1 shadowed parts get ambient light only

    // Direction the light travels in world space (the object's forward).
    Vector3 direction() const;

    // The first enabled light of an active object; nullptr when there is none.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

REFLECT_OUT_OF_LINE(Light, FIELD(color), FIELD(intensity), FIELD(shadows), FIELD(shadowStrength))

}  // namespace engine
