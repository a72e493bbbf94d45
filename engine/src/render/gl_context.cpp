// SDL GL contexts: queries of the current one and the hidden offscreen window of headless runs.
#include "gl_context.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"

namespace engine::render_internal {

void* CurrentContext() { return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentContext() : nullptr; }

void* CurrentWindow() { return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr; }

void CurrentDrawableSize(int& width, int& height) {
    width = height = 0;
    if (auto* w = static_cast<SDL_Window*>(CurrentWindow())) SDL_GL_GetDrawableSize(w, &width, &height);
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        const bool display = (x && *x) || (wl && *wl);
        // SDL reads the hint while video starts, so it must be set before SDL_InitSubSystem. A
        // driver named in SDL_VIDEODRIVER is left to win.
        if (!display && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError("Render: no offscreen GL context: SDL video could not start ({})", SDL_GetError());
        return nullptr;
    }
    // SDL applies these attributes when the window and context are created, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("robocity-offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        Debug::LogError("Render: no offscreen GL context: window failed ({})", SDL_GetError());
        // SDL_InitSubSystem counts its callers, so a failure after it has succeeded hands one
        // count back; video that was already running stays up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Debug::LogError("Render: no offscreen GL 3.3 core context ({})", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->window_ = window;
    out->context_ = context;
    out->width_ = width;
    out->height_ = height;
    out->MakeCurrent();
    return out;
}

OffscreenContext::~OffscreenContext() {
    // Unbinds this context before deleting it, but leaves alone another one that is current.
    if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void OffscreenContext::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height);
}

}  // namespace engine::render_internal
