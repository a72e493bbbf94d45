// Light registration and the scene's sun (the first directional light; point lights never are).
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "render_registry.h"

namespace engine {

namespace render_internal {
// Built on the first call, so the list exists before a light registers, whatever order source
// files initialise in.
std::vector<Light*>& Lights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace render_internal

Light::Light(const Light& other)
    : Component(other),
      type(other.type),
      color(other.color),
      intensity(other.intensity),
      range(other.range),
      shadows(other.shadows),
      shadowStrength(other.shadowStrength) {}

// Takes the pointer off the list before the object goes; harmless when already disabled, as
// nothing matches then.
Light::~Light() { Light::OnDisable(); }

Vector3 Light::direction() const { return transform()->forward(); }

// The earliest enabled directional light wins. With A and B enabled in turn, disabling A makes B
// the sun, and enabling A again appends it behind B.
Light* Light::main() {
    for (Light* l : render_internal::Lights())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

// This is the live list: enabling or disabling a light while looping over it invalidates the
// iterators.
const std::vector<Light*>& Light::all() { return render_internal::Lights(); }

void Light::OnEnable() {
    if (Engine::Exists()) InstallRendering(Engine::Current());
    auto& list = render_internal::Lights();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() {
    auto& list = render_internal::Lights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

REFLECT_DEFINE(Light)

}  // namespace engine
