// Window: the desktop window of a windowed run and the pump that turns its SDL events into engine::Input.
// SDL stays behind this header.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowConfig {
    int width = 1280;   // pixels
    int height = 720;   // pixels
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // an offscreen surface (screenshots of headless runs)
    std::string title = "Robocity";
};

class Window {
public:
    // True when a display server can be reached (DISPLAY or WAYLAND_DISPLAY set and SDL video starts).
    static bool DisplayAvailable();
    // Opens the window; nullptr (with one error line) when it cannot be created.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();

    // Feeds every pending SDL event into engine::Input (keys, mouse; y flipped to bottom-left). Returns false
    // once the user has asked to close the window.
    bool PumpEvents();
    // Shows the frame that was drawn.
    void Present();
    int pixelWidth() const;
    int pixelHeight() const;
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
