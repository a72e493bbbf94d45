// Renderer base: materials (shared or own instance), registration with the render system, screenshots.
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/render_system.h"
#include "render_registry.h"

namespace engine {

namespace render_internal {
std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace render_internal

// The material pointer is shared with the source, not cloned. The ownership flag, registry slot
// and recorded poses are left out, as they describe the source alone.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder),
      interpolate(other.interpolate),
      material_(other.material_) {}

Renderer::~Renderer() { OnDisable(); }

std::shared_ptr<Material> Renderer::DefaultMaterial() const {
    // One material serves every renderer that has none, so editing it through sharedMaterial()
    // shows on all of them.
    static const std::shared_ptr<Material> standard = [] {
        auto m = Material::Create(Material::kStandard);
        m->name = "Default-Material";
        return m;
    }();
    return standard;
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // Fills an empty slot on first read, which also brings the default back after a null was set.
    if (!material_) const_cast<Renderer*>(this)->material_ = DefaultMaterial();
    return material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsInstance_ = false;
}

// Clones the shared material on the first call and keeps the clone, so changes made through it
// stay with this renderer and later calls make no more copies.
Material& Renderer::material() {
    if (!ownsInstance_) {
        auto instance = std::make_shared<Material>(*sharedMaterial());
        instance->name = sharedMaterial()->name + " (Instance)";
        material_ = std::move(instance);
        ownsInstance_ = true;
    }
    return *material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Null is not an owned instance: the next material() call then clones the default instead of
    // dereferencing null.
    ownsInstance_ = material_ != nullptr;
}

void Renderer::RecordFixedPose() {
    const Transform* t = transform();
    previousPose_ = lastPose_;
    lastPose_ = {t->position(), t->rotation(), t->lossyScale()};
    poseVersion_ = t->version();
    // Stops at 2, the number of poses DrawMatrix needs before it can blend.
    if (posesRecorded_ < 2) ++posesRecorded_;
}

Matrix4x4 Renderer::DrawMatrix(float alpha) const {
    const Transform* t = transform();
    // Moved since the last fixed step (teleported, or animated in Update): draw where it is.
    if (!interpolate || posesRecorded_ < 2 || t->version() != poseVersion_) return t->localToWorldMatrix();
    alpha = Mathf::Clamp01(alpha);
    // Alpha 0 gives the older pose and 1 the newer: x going from 2 to 4 draws at 2.5 for alpha
    // 0.25.
    return TRS(Lerp(previousPose_.position, lastPose_.position, alpha),
               Slerp(previousPose_.rotation, lastPose_.rotation, alpha),
               Lerp(previousPose_.scale, lastPose_.scale, alpha));
}

bool Renderer::isVisible() const {
    // Enabled renderers not walked this frame work it out now; a disabled one keeps its false.
    if (registryIndex_ >= 0 && visibleFrame_ != render_internal::VisibilityFrame()) {
        visible_ = render_internal::SeenByLastViews(*this);
        // Stamping the frame makes the answer a cache: further calls cost one comparison until the
        // visibility counter moves.
        visibleFrame_ = render_internal::VisibilityFrame();
    }
    return visible_;
}

void Renderer::RequestScreenshot(const std::string& path) { RenderSystem::Get().RequestScreenshot(path); }

void Renderer::OnEnable() {
    if (Engine::Exists()) InstallRendering(Engine::Current());
    render_internal::Register(render_internal::Renderers(), this, registryIndex_);
}

void Renderer::OnDisable() {
    auto& list = render_internal::Renderers();
    if (registryIndex_ >= 0 && registryIndex_ < static_cast<int>(list.size()) &&
        list[registryIndex_] == this) {
        // Swap-remove: taking A out of [A, B, C] puts C in slot 0 and records 0 as its index, so
        // list order is not kept.
        list[registryIndex_] = list.back();
        list[registryIndex_]->registryIndex_ = registryIndex_;
        list.pop_back();
    }
    // Must follow the swap: when this renderer is the last element, the swap writes its old index
    // back into itself.
    registryIndex_ = -1;
    visible_ = false;
    // Forgets the old poses, so after being enabled again it does not blend from where it stood
    // before.
    posesRecorded_ = 0;
}

REFLECT_DEFINE(Renderer)

}  // namespace engine
