// GlRenderer: every GPU object of the renderer (shaders, mesh and texture copies, the frame buffer, the
// shadow map) and the drawing of one frame. Lives while its GL context does; made by the render system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_system.h"

namespace engine::render_internal {

struct FrameTarget {
    int width = 0, height = 0;     // pixels of the frame
    bool presentToWindow = false;  // copy the frame to the window's back buffer (the window presents it)
    void* sdlWindow = nullptr;     // the window of the context (for the debug overlay)
    std::vector<std::string> screenshots;  // PNG files to write of this frame
};

class GlRenderer {
public:
    // Compiles the shaders in the current context; `ok()` is false (after one error line) when that fails.
    explicit GlRenderer(void* context);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const { return ok_; }
    void* context() const { return context_; }
    // Draws every camera, the UI list and the overlay; writes the screenshots; fills the drawing counters.
    // Returns the screenshot files written.
    std::vector<std::string> DrawFrame(const FrameTarget& target, RenderStats& stats);

    struct Impl;

private:
    void* context_ = nullptr;
    bool ok_ = false;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render_internal
