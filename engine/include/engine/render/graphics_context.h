// Which kind of OpenGL context the game asks for: desktop OpenGL 3.3 core (the default) or OpenGL ES 3.0,
// what phones have. Chosen before the first window or offscreen context is made; the renderer draws the same
// picture on both.
#pragma once

namespace engine {

class GraphicsContext {
public:
    // --gles on the command line or the setting window.gles.
    static void RequestGles(bool gles);
    // True when requested, or when the environment variable ROBOCITY_GLES is set to anything but "" or "0"
    // (how a test run switches every context of the process to ES).
    static bool gles();
    // True when ROBOCITY_GLES asks for ES.
    static bool glesFromEnvironment();
};

}  // namespace engine
