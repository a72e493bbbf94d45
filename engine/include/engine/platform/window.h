// Window: the desktop window of a windowed run with its OpenGL context, 3.3 core or ES 3.0 (the renderer
// draws into whatever context is current), and the pump that turns its SDL events into engine::Input. SDL
// stays behind this header.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowConfig {
    int width = 1280;  // pixels
    int height = 720;  // pixels
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // an offscreen surface (screenshots of headless runs)
    bool resizable = true;
    bool gles = false;  // an OpenGL ES 3.0 context (also when ROBOCITY_GLES is set in the environment)
    std::string title = "Robocity";
};

class Window {
public:
    // True when a display server can be reached (DISPLAY or WAYLAND_DISPLAY set and SDL video starts).
    static bool DisplayAvailable();
    // Opens the window with a GL 3.3 core (or ES 3.0) context made current; nullptr (with one error line)
    // when it cannot be created. A window whose GL context fails stays open without drawing (hasGLContext()
    // false, one error line).
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();

    // Feeds every pending SDL event into engine::Input (keys, mouse, fingers; y flipped to bottom-left; a
    // phone's back button as Escape) and the app's life events (background, foreground, low memory,
    // terminating; a minimized window counts as the background) into engine::Application. Returns false once
    // the user has asked to close the window or the app is terminating.
    bool PumpEvents();
    // Shows the frame that was drawn (swaps the GL buffers; waits for the display when vsync is on).
    void Present();
    // Size of the drawable area in pixels (what the renderer and the mouse position use; larger than the
    // window's size in points on high-density displays).
    int pixelWidth() const;
    int pixelHeight() const;
    // Resizes the window (points; in fullscreen the change applies when leaving it).
    void SetSize(int width, int height);
    // F11 toggles it; the desktop's resolution is kept (borderless fullscreen).
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // Waits for the display on Present; false when the driver refuses it.
    bool SetVsync(bool vsync);
    bool vsync() const;
    bool hasGLContext() const;
    // Makes this window's GL context current again (after another context was used).
    void MakeCurrent();
    // Dots per inch of the drawable pixels on the window's display, as SDL reports it; 0 when the display
    // does not tell (offscreen, some drivers), so the caller falls back to its own figure.
    float displayDpi() const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
