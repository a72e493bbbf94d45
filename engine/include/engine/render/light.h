// Light: the directional sun of a scene (colour, intensity, shadows), or a point light (colour, intensity,
// range) such as a lamp or a flashing beacon. The first enabled directional light lights the world as the
// sun; without any, RenderSettings' default sun does. A point light never stands in for the sun: it adds
// its colour around its position, fading to nothing at `range`. The drawn frame takes the point lights
// nearest the camera whose reach touches its view, at most kMaxPointLights of them; they cast no shadows.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };
REFLECT_ENUM(LightShadows, None, Hard, Soft)

enum class LightType { Directional, Point };
REFLECT_ENUM(LightType, Directional, Point)

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    // The point lights one camera pass lights with; further ones (from the camera) are left out.
    static constexpr int kMaxPointLights = 8;

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point: metres from the light where its light has faded to nothing
    LightShadows shadows = LightShadows::Soft;  // directional only
    float shadowStrength = 0.7f;                // 0 no darkening .. 1 shadowed parts get ambient light only

    // Direction the light travels in world space (the object's forward); directional lights.
    Vector3 direction() const;

    // The first enabled directional light of an active object (the sun); nullptr when there is none.
    static Light* main();
    // Every enabled light of an active object, in the order they were enabled.
    static const std::vector<Light*>& all();

    void OnEnable() override;
    void OnDisable() override;
};

REFLECT_OUT_OF_LINE(Light, FIELD(type), FIELD(color), FIELD(intensity), FIELD(range), FIELD(shadows),
                    FIELD(shadowStrength))

}  // namespace engine
