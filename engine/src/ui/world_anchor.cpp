// WorldAnchor: the per-frame placement of screen elements over world points, run as a small subsystem between
// the cameras' follow (LateUpdate) and the UI layout, so an element never lags its point by a frame.
#include "engine/ui/world_anchor.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

// The enabled anchors of one engine, placed once per frame at the end-of-frame phase, in the slot before the
// UI layout. Anchors add and remove themselves on enable and disable (swap removal, no search).
class WorldAnchorSystem final : public Subsystem {
public:
    const char* name() const override { return "WorldAnchors"; }
    FrameSlot slot() const override { return FrameSlot::Visibility; }

    void EndFrame() override {
        if (anchors_.empty()) return;
        const Camera* camera = Camera::main();
        // A snapshot: showing or hiding content may enable or disable another anchor below it.
        snapshot_.assign(anchors_.begin(), anchors_.end());
        for (WorldAnchor* a : snapshot_)
            if (a->registryIndex_ >= 0) a->Place(camera);
    }

    void Add(WorldAnchor& a) {
        if (a.registryIndex_ >= 0) return;
        a.registryIndex_ = static_cast<int>(anchors_.size());
        anchors_.push_back(&a);
    }
    void Remove(WorldAnchor& a) {
        const int i = a.registryIndex_;
        if (i < 0 || i >= static_cast<int>(anchors_.size()) || anchors_[static_cast<size_t>(i)] != &a) return;
        anchors_[static_cast<size_t>(i)] = anchors_.back();
        anchors_[static_cast<size_t>(i)]->registryIndex_ = i;
        anchors_.pop_back();
        a.registryIndex_ = -1;
    }

    static WorldAnchorSystem& Get() {
        Engine& engine = Engine::Current();
        if (auto* s = engine.GetSubsystem<WorldAnchorSystem>()) return *s;
        auto owned = std::make_unique<WorldAnchorSystem>();
        WorldAnchorSystem* s = owned.get();
        engine.AddSubsystem(std::move(owned));
        return *s;
    }

private:
    std::vector<WorldAnchor*> anchors_;
    std::vector<WorldAnchor*> snapshot_;  // reused every frame
};

WorldAnchor::WorldAnchor() {
    if (Engine::Exists()) WorldAnchorSystem::Get();
}

void WorldAnchor::OnEnable() {
    if (Engine::Exists()) WorldAnchorSystem::Get().Add(*this);
}

void WorldAnchor::OnDisable() {
    if (!Engine::Exists()) return;
    if (auto* s = Engine::Current().GetSubsystem<WorldAnchorSystem>()) s->Remove(*this);
}

Vector3 WorldAnchor::worldPoint() const {
    const Transform* t = target.get();
    return t ? t->position() + offset : offset;
}

void WorldAnchor::Show(bool visible) {
    onScreen_ = visible;
    GameObject* c = content.get();
    if (c && c->activeSelf() != visible) c->SetActive(visible);
}

void WorldAnchor::Place(const Camera* camera) {
    const Transform* t = target.get();
    if (t) hadTarget_ = true;
    if (!t && hadTarget_) {
        Show(false);
        if (destroyWithTarget && !gameObject()->destroyRequested()) Destroy(gameObject());
        return;
    }
    if (!camera || (t && !t->gameObject()->activeInHierarchy())) {
        Show(false);
        return;
    }
    const Vector3 world = worldPoint();
    const Vector3 screen = camera->WorldToScreenPoint(world);  // z: metres in front of the camera
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const bool inFront = screen.z > camera->nearClipPlane;
    const bool inside = screen.x >= -screenMargin && screen.x <= w + screenMargin &&
                        screen.y >= -screenMargin && screen.y <= h + screenMargin;
    const bool near = maxDistance <= 0.0f || screen.z <= maxDistance;
    if (!(inFront && inside && near)) {
        Show(false);
        return;
    }
    Transform* self = transform();
    self->SetPosition(Vector3(screen.x, screen.y, self->position().z));
    Show(true);
}

REFLECT_DEFINE(WorldAnchor)

}  // namespace engine
