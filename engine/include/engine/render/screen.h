// Screen: the size in pixels of what the game draws into (the window's drawable area, or the offscreen size
// of a headless run), read by cameras and the UI canvas.
#pragma once

namespace engine {

class Screen {
public:
    static int width();   // pixels, 1280 until told otherwise
    static int height();  // pixels, 720 until told otherwise
    // Set by the app for headless runs (--size) and by the renderer from the window each frame. Sizes below
    // 1 are refused with an error line.
    static void SetSize(int width, int height);
};

}  // namespace engine
