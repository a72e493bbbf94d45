// SDL GL contexts: the kind the game asks for, queries of the current one and the hidden offscreen window of
// headless runs.
#include "gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"
#include "engine/render/graphics_context.h"
#include "gl_api.h"

namespace engine {

namespace {
// Set by RequestGles and read by gles(), which combines it with the environment variable.
bool gGlesRequested = false;
}

// This only records the wish; a context that already exists is not changed. Passing false does not
// override the environment, since gles() accepts either source.
void GraphicsContext::RequestGles(bool gles) { gGlesRequested = gles; }

bool GraphicsContext::glesFromEnvironment() {
    const char* v = std::getenv("ROBOCITY_GLES");
    // Unset, empty and "0" mean no; any other text means yes, even "false".
    return v && *v && std::string(v) != "0";
}

bool GraphicsContext::gles() { return gGlesRequested || glesFromEnvironment(); }

}  // namespace engine

namespace engine::render_internal {

// The context is checked first because epoxy can only query a current one. Without a context the
// answer is false, so ShaderPrelude falls back to the desktop text.
bool ContextIsGles() { return CurrentContext() && !epoxy_is_desktop_gl(); }

int ContextVersion() { return CurrentContext() ? epoxy_gl_version() : 0; }

const char* ShaderPrelude() {
    // GLSL wants the version line ahead of any other code, so a caller's defines have to follow
    // this text.
    return ContextIsGles() ? "#version 300 es\n"
                             "precision highp float;\n"
                             "precision highp int;\n"
                             "precision highp sampler2DShadow;\n"
                           : "#version 330 core\n";
}

// Asking SDL for a current context makes sense only once its video part is running, so the check
// answers null before that.
void* CurrentContext() { return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentContext() : nullptr; }

void* CurrentWindow() { return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr; }

void CurrentDrawableSize(int& width, int& height) {
    // Zeroed first, so that without a window the caller gets 0 x 0 and not its old values.
    width = height = 0;
    if (auto* w = static_cast<SDL_Window*>(CurrentWindow())) SDL_GL_GetDrawableSize(w, &width, &height);
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
    // SDL picks its video driver when video starts, so the hint is useful only before that. A
    // driver named in SDL_VIDEODRIVER is left to take effect, and an empty DISPLAY counts as no
    // display.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        const bool display = (x && *x) || (wl && *wl);
        if (!display && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SDL counts these starts, so video already running for someone else stays up. Each failure
    // below gives back this start, and on success the destructor does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError("Render: no offscreen GL context: SDL video could not start ({})", SDL_GetError());
        return nullptr;
    }
    // OpenGL ES 3.0 or desktop 3.3 core; SDL keeps these for every later context, so all are set each time.
    const bool gles = GraphicsContext::gles();
    // The attributes must be set before the window is created, because SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("robocity-offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        Debug::LogError("Render: no offscreen GL context: window failed ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Debug::LogError("Render: no offscreen {} context ({})", gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                        SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->window_ = window;
    out->context_ = context;
    out->width_ = width;
    out->height_ = height;
    out->MakeCurrent();
    return out;
}

OffscreenContext::~OffscreenContext() {
    // Only this object's own context is unbound; another one that has since become current stays
    // so.
    if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(nullptr, nullptr);
    // Context, window and video are released in the reverse of the order in which Create made
    // them.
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
