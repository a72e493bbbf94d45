// DebugOverlayGl: draws the debug overlay with Dear ImGui (its SDL2 and OpenGL 3 backends) into the frame
// buffer, and listens to SDL's events for F1 and the overlay's own mouse and keyboard input.
#pragma once

#include "engine/render/render_system.h"

namespace engine::render_internal {

class DebugOverlayGl {
public:
    DebugOverlayGl() = default;
    ~DebugOverlayGl() { Shutdown(false); }
    DebugOverlayGl(const DebugOverlayGl&) = delete;
    DebugOverlayGl& operator=(const DebugOverlayGl&) = delete;

    // Draws the overlay (when DebugOverlay::visible) into `fbo`; starts ImGui on first use. Also starts
    // listening for F1 on `sdlWindow`'s events.
    void Draw(void* sdlWindow, void* context, unsigned fbo, int width, int height, const RenderStats& stats);
    // Stops listening and ends ImGui; its GPU objects are freed only when `contextAlive`.
    void Shutdown(bool contextAlive);

private:
    void Listen();
    bool listening_ = false;
    bool started_ = false;
    void* window_ = nullptr;
};

}  // namespace engine::render_internal
