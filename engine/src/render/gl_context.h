// GL context plumbing behind the render system: what context is current, the size of what it draws into,
// and the offscreen context the renderer makes for itself when there is no window (tests, headless
// screenshots).
#pragma once

#include <memory>

namespace engine::render_internal {

// The current SDL GL context, or nullptr.
void* CurrentContext();
// The window of the current context, or nullptr.
void* CurrentWindow();
// Drawable size in pixels of the current context's window (0 x 0 without one).
void CurrentDrawableSize(int& width, int& height);

class OffscreenContext {
public:
    // A hidden window with a GL 3.3 core context (OpenGL ES 3.0 when GraphicsContext::gles()), made current. Picks SDL's offscreen video driver when no
    // display is reachable. nullptr with one error line when it fails.
    static std::unique_ptr<OffscreenContext> Create(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();
    void* window() const { return window_; }
    void* context() const { return context_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);

private:
    OffscreenContext() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::render_internal
