// The drawable size shared by cameras and the UI.
#include "engine/render/screen.h"

#include "engine/core/debug.h"

namespace engine {
namespace {
int gWidth = 1280, gHeight = 720;
}

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogError("Screen: refused size {}x{} (both must be at least 1)", width, height);
        return;
    }
    gWidth = width;
    gHeight = height;
}

}  // namespace engine
