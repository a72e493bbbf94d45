// The window's GL context is of the kind asked for: desktop core by default, OpenGL ES 3 with gles (or
// ROBOCITY_GLES in the environment). Hidden windows on SDL's offscreen driver; skipped where no context
// of that kind can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/window.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// GL_VERSION of the current context, asked through SDL so the test needs no GL loader.
std::string CurrentGlVersion() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* v = getString ? getString(0x1F02 /* GL_VERSION */) : nullptr;
    return v ? reinterpret_cast<const char*>(v) : "";
}

TEST(WindowTest, ContextIsOfTheKindAskedFor) {
    const char* env = std::getenv("ROBOCITY_GLES");
    const bool envGles = env && *env && std::string(env) != "0";
    for (const bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "asked for ES" : "asked for core");
        testing_support::LogCapture log;
        WindowConfig config;
        config.width = 64;
        config.height = 48;
        config.hidden = true;
        config.gles = gles;
        std::unique_ptr<Window> window = Window::Open(config);
        if (!window || !window->hasGLContext()) {
            std::cout << "[platform] no GL context for a window here, test skipped\n";
            GTEST_SKIP() << "no GL context";
        }
        const std::string version = CurrentGlVersion();
        if (gles || envGles) {
            EXPECT_EQ(version.rfind("OpenGL ES 3.", 0), 0u) << version;
        } else {
            EXPECT_EQ(version.find("OpenGL ES"), std::string::npos) << version;
            EXPECT_GE(std::atof(version.c_str()), 3.3) << version;
        }
        EXPECT_GT(window->pixelWidth(), 0);
    }
}

}  // namespace
