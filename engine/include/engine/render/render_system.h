// RenderSystem: the rendering subsystem. Every frame, after the destroy flush, it computes
// Renderer::isVisible for all renderers (headless too), then, only when a GL context is current, draws each
// camera's view (sky, shadowed and fogged opaque meshes instanced by mesh and material, transparent meshes,
// lines, particles), then the UI draw list and the debug overlay, and writes requested screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

// Counters of the last frame (for the overlay and benchmarks).
struct RenderStats {
    int renderers = 0;         // enabled renderers
    int visibleRenderers = 0;  // of them, seen by at least one camera
    int cameras = 0;           // enabled cameras
    int drawCalls = 0;         // GL draw calls of the last drawn frame
    int instances = 0;         // mesh instances drawn
    int triangles = 0;         // triangles submitted
    int particles = 0;         // live particles drawn
    int uiQuads = 0;           // UI quads drawn
    bool drewFrame = false;    // a GL frame was drawn this frame
};

class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    const char* name() const override { return "Render"; }
    FrameSlot slot() const override { return FrameSlot::Render; }
    void FixedStep(float fixedDeltaTime) override;  // records the poses of interpolated renderers
    void EndFrame() override;
    void OnSceneUnloading(Scene& scene) override;

    // The system of the current engine (installing it first).
    static RenderSystem& Get();

    // Computes Renderer::isVisible for every renderer now (the Visibility slot does it every frame).
    void UpdateVisibility();
    // The Visibility slot's step: every renderer when `everyRenderer` (a frame that is drawn); otherwise
    // only the camera views are taken and each renderer works its flag out when asked, unless some
    // component type listens for the visibility messages.
    void UpdateVisibility(bool everyRenderer);

    // True when a GL context is current on this thread (a window's, or the offscreen one made here).
    bool hasContext() const;
    // Makes an offscreen GL 3.3 core context (a hidden SDL window; SDL_VIDEODRIVER=offscreen works without a
    // display) and sets Screen to its size. False, with one error line, when none can be made.
    bool CreateOffscreenContext(int width, int height);
    // Drops the offscreen context made here (and every GPU object of this system).
    void DestroyOffscreenContext();

    // A PNG of the next drawn frame (written through a temporary file, then renamed).
    void RequestScreenshot(const std::string& path);
    bool screenshotPending() const;
    // The last screenshot written ("" when none yet).
    const std::string& lastScreenshot() const;

    // visibleRenderers is counted when read after a frame that left visibility to the renderers.
    const RenderStats& stats() const;

    struct Impl;

private:
    RenderStats stats_;
    std::unique_ptr<Impl> impl_;
};

// Adds the render subsystem to the engine once (later calls do nothing). Renderers and cameras call it when
// they are first enabled, so tests only need an Engine.
void InstallRendering(Engine& engine);

}  // namespace engine
