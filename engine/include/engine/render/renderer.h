// Renderer: the base of everything drawn in the 3D world (meshes, lines, particles): its material (shared,
// or an instance of its own), shadow flags, world bounds and the visibility flag the render system sets
// every frame, headless too. Also the entry point for screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the original's material; if the original had its own instance, the copy makes its own
    // the first time material() is called.
    Renderer(const Renderer& other);
    ~Renderer() override;

    // True when the world bounds are inside the view of at least one enabled camera (any camera's culling
    // mask that includes the object's layer), as the cameras stood at the end of the last frame; false for a
    // disabled or inactive renderer. Headless too: on a frame nobody draws, each renderer works it out when
    // first asked in the frame instead of every renderer every frame. Components on the object that reflect
    // the operations "OnBecameVisible" / "OnBecameInvisible" get them when this changes (while any
    // component type reflects them, every renderer is checked every frame).
    bool isVisible() const;

    // The material shared with other renderers (editing it changes all of them).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call copies the shared one into an instance used from then on,
    // so edits only change this renderer.
    Material& material();
    // Uses `material` as this renderer's own instance (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasMaterialInstance() const { return ownsInstance_; }

    bool castShadows = true;     // drawn into the sun's shadow map
    bool receiveShadows = true;  // darkened where the sun's shadow map says so
    int sortingOrder = 0;        // among transparent renderers, higher draws later (on top)
    // Draw between the last two fixed-step poses, so bodies moved by physics look smooth at any frame rate
    // (the physics module turns it on for moving bodies). Ignored while the transform is moved outside the
    // fixed steps.
    bool interpolate = false;

    // The world matrix drawn this frame: with `interpolate`, the pose `alpha` (0..1) of the way from the
    // second-to-last fixed step to the last one; otherwise the transform's own matrix.
    Matrix4x4 DrawMatrix(float alpha) const;

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    // Writes a PNG of the next drawn frame to `path` (through a temporary file). Without a window, an
    // offscreen GL context of Screen's size is created for it; when none can be made, one error line.
    static void RequestScreenshot(const std::string& path);

    // Subclasses that override these must call the base.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The material used until one is set (each kind of renderer has its own default).
    virtual std::shared_ptr<Material> DefaultMaterial() const;

private:
    friend class RenderSystem;
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    };
    void RecordFixedPose();  // after each fixed step, for interpolation

    std::shared_ptr<Material> material_;
    Pose previousPose_, lastPose_;
    uint32_t poseVersion_ = 0;  // transform version at the last fixed step
    int posesRecorded_ = 0;     // 0, 1 or 2
    bool ownsInstance_ = false;
    mutable bool visible_ = false;
    mutable uint64_t visibleFrame_ = 0;  // the visibility frame visible_ was worked out in
    int registryIndex_ = -1;
};

REFLECT_OUT_OF_LINE(Renderer, PROP_RO(isVisible, [](Self& r) { return r.isVisible(); }), FIELD(castShadows),
                    FIELD(receiveShadows), FIELD(sortingOrder), FIELD(interpolate),
                    PROP(
                        color, [](Self& r) { return r.sharedMaterial()->color(); },
                        [](Self& r, Color c) { r.material().SetColor(c); }))

}  // namespace engine
