// SDL2 window with its GL context (3.3 core, or OpenGL ES 3.0), and the event pump.
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/io/application.h"
#include "engine/platform/platform.h"

namespace engine {

// Opens an SDL2 window with an optional GL context and turns SDL's event queue into calls on
// Input, Gamepad and Application. Open starts the SDL subsystems, sets the GL attributes, creates
// the window and then the context; the destructor undoes this in reverse. PumpEvents drains the
// queue, translating keys, mouse buttons and fingers through small helpers and converting
// positions to drawable pixels measured from the bottom. The handles, mode flags and finger slots
// live in Impl. A null context is a valid state: the window still pumps events, while drawing
// calls do nothing and sizes fall back to window points.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    bool vsync = false;
    SDL_FingerID fingers[10] = {};  // SDL's finger ids by the small slot number the game sees
    // An entry in fingers counts only while its flag here is set; a lifted finger's old id stays
    // behind and is ignored.
    bool fingerUsed[10] = {};

    // The slot of a finger (the lowest free one when it first touches); -1 when ten are down already.
    int FingerSlot(SDL_FingerID finger, bool release) {
        // Held fingers are looked up before a free slot is handed out, so a slot stays fixed for
        // the whole touch. With fingers in slots 0 and 1, lifting the first frees 0, yet the
        // second still resolves to 1.
        for (int i = 0; i < 10; ++i)
            if (fingerUsed[i] && fingers[i] == finger) {
                // The slot is freed but its number is still returned, so the caller can report the
                // end of the touch under the same id.
                if (release) fingerUsed[i] = false;
                return i;
            }
        for (int i = 0; i < 10; ++i)
            if (!fingerUsed[i]) {
                // A release from a finger with no slot gets a number without occupying it.
                fingerUsed[i] = !release;
                fingers[i] = finger;
                return i;
            }
        return -1;
    }
};

namespace {

// Letters, digits and F1 to F12 are mapped by offset, which needs both SDL's codes and the KeyCode
// enumerators to run consecutively in each range: SDLK_d is 3 past SDLK_a, so it becomes
// KeyCode::A + 3. Other keys need a case of their own, and an unlisted one gives KeyCode::None.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button (SDL_SCANCODE_AC_BACK) is the game's Escape
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the game has right as 1 and middle as
// 2, so those two swap. Further buttons just shift down by one: SDL's 4 becomes 3.
int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton - 1;
    }
}

}  // namespace

bool Window::DisplayAvailable() {
    if constexpr (platform::kAndroid) return true;  // a phone always has its screen
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The offscreen driver shows nothing on a screen, so it overrules a DISPLAY or WAYLAND_DISPLAY
    // that is set.
    if (driver && std::string(driver) == "offscreen") return false;
    // A variable that is set but empty counts as absent.
    return (x && *x) || (w && *w);
}

// Returns null only when SDL video or the window itself fails. A missing GL context still yields a
// window, so callers must ask hasGLContext before drawing.
std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogError("Window: SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    // ROBOCITY_GLES in the environment asks for ES as config.gles does (test runs on both kinds).
    const char* env = std::getenv("ROBOCITY_GLES");
    // The variable can only switch ES on: unset, empty or "0" leaves the choice to config.gles.
    const bool gles = config.gles || (env && *env && std::string(env) != "0");
    const char* kind = gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    // The game is played in landscape: a phone turns the window to either landscape side, never upright.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, platform::kOrientations);
    // Fingers are read as fingers; SDL need not make mouse events of them too (the pump drops those anyway).
    if constexpr (platform::kTouchFirst) SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into a frame buffer of its own and copies it here: no depth buffer needed.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen || platform::kFullscreenWindow) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A zero or negative size falls back to 1280 by 720, each side on its own.
    const int width = config.width > 0 ? config.width : 1280;
    const int height = config.height > 0 ? config.height : 720;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
    if (!w) {
        Debug::LogError("Window: could not be created: {}", SDL_GetError());
        // No Window exists yet whose destructor would balance the SDL_InitSubSystem above, so it
        // is done here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = w;
    impl->fullscreen = config.fullscreen;
    impl->context = SDL_GL_CreateContext(w);
    if (!impl->context) {
        Debug::LogError("Window: no {} context ({}); the game runs without drawing", kind, SDL_GetError());
    } else {
        SDL_GL_MakeCurrent(w, impl->context);
    }
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    // A refusal is logged and does not fail Open.
    if (window->hasGLContext()) window->SetVsync(config.vsync);
    return window;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The context is released and deleted before its window is destroyed, and the subsystems go last
// because both calls need video running.
Window::~Window() {
    if (impl_ && impl_->context) {
        if (SDL_GL_GetCurrentContext() == impl_->context) SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_ && impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Returns false once a quit or terminating event was seen, but only after the whole queue is
// drained, so events queued behind it are still delivered.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    // Mouse positions come in window points from the top; the game reads drawable pixels from the bottom.
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
    // Taken once per pump for the mouse events. A 1280 point window with 2560 drawable pixels
    // gives 2, so x = 100 becomes 200.
    const float scaleX = pointsW > 0 ? static_cast<float>(pixelWidth()) / pointsW : 1.0f;
    const float scaleY = pointsH > 0 ? static_cast<float>(pixelHeight()) / pointsH : 1.0f;
    const int height = pixelHeight();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            // The app's life on a phone. SDL keeps the event loop blocked while the app is paused, so these
            // arrive here, on the game's thread, before the pause and after it.
            case SDL_APP_WILLENTERBACKGROUND:
                Application::OnBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::OnForeground();
                break;
            case SDL_APP_LOWMEMORY:
                Application::OnLowMemory();
                break;
            case SDL_APP_TERMINATING:
                Application::OnTerminating();
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // A desktop window minimized is the desktop's way of going to the background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::OnBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::OnForeground();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped before the F11 check too, so holding F11 toggles
                // fullscreen once.
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                    Input::QueueKey(KeyCode::Escape, e.type == SDL_KEYDOWN);
                    break;
                }
                // F11 is also queued as an ordinary key below, so the game sees it as well.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
                Input::QueueKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself arrives as a finger
                Input::QueueMouseButton(MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // The top row maps to height - 1: with 1440 pixels, y = 0 becomes 1439.
                Input::QueueMousePosition(Vector2(e.motion.x * scaleX, height - 1 - e.motion.y * scaleY));
                // A relative motion has no origin, so y only changes sign.
                Input::QueueMouseMotion(Vector2(e.motion.xrel * scaleX, -e.motion.yrel * scaleY));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                int id = impl_->FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERUP);
                // Without a slot the touch is dropped. SDL gives finger positions as fractions of
                // the window, so y = 0.25 on a 1000 pixel height becomes 750 from the bottom.
                if (id >= 0)
                    Input::QueueTouch(
                        id, phase, Vector2(e.tfinger.x * pixelWidth(), (1.0f - e.tfinger.y) * pixelHeight()));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, whereas the other controller events carry the
                // instance id; Gamepad is therefore keyed by the id fetched from the opened
                // controller.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                    const char* name = SDL_GameControllerName(c);
                    Gamepad::Connect(id, name ? name : "controller");
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                Gamepad::Disconnect(e.cdevice.which);
                // The opened handle is not stored anywhere, so it is found again by instance id to
                // be closed.
                if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
                    SDL_GameControllerClose(c);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Scales SDL's signed 16-bit value to about -1 to 1; 32767 gives exactly 1.
                Gamepad::SetAxis(e.caxis.which, static_cast<GamepadAxis>(e.caxis.axis),
                                 e.caxis.value / 32767.0f);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Only button indices 0 to 14 are passed on.
                if (e.cbutton.button < 15)
                    Gamepad::SetButton(e.cbutton.which, static_cast<GamepadButton>(e.cbutton.button),
                                       e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                Input::QueueScroll(Vector2(e.wheel.x, e.wheel.y));
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::Present() {
    if (impl_->context) SDL_GL_SwapWindow(impl_->window);
}

// Without a context there is no drawable to measure, so the size in window points stands in.
int Window::pixelWidth() const {
    int w = 0, h = 0;
    if (impl_->context) {
        SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    } else {
        SDL_GetWindowSize(impl_->window, &w, &h);
    }
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    if (impl_->context) {
        SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    } else {
        SDL_GetWindowSize(impl_->window, &w, &h);
    }
    return h;
}

// The size is in window points, so on a high-density screen pixelWidth and pixelHeight can come
// out larger.
void Window::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogError("Window: refused size {}x{}", width, height);
        return;
    }
    SDL_SetWindowSize(impl_->window, width, height);
}

void Window::SetFullscreen(bool fs) {
    SDL_SetWindowFullscreen(impl_->window, fs ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->fullscreen = fs;
}

// Returns whether the request was accepted; false also when there is no context.
bool Window::SetVsync(bool vsync) {
    if (!impl_->context) return false;
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
        Debug::LogWarning("Window: vsync {} refused by the driver: {}", vsync ? "on" : "off", SDL_GetError());
        // After a refusal the interval really in force is read back, so vsync() reports that and
        // not the request.
        impl_->vsync = SDL_GL_GetSwapInterval() != 0;
        return false;
    }
    impl_->vsync = vsync;
    return true;
}

bool Window::vsync() const { return impl_->vsync; }

bool Window::hasGLContext() const { return impl_->context != nullptr; }

void Window::MakeCurrent() {
    if (impl_->context) SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

bool Window::fullscreen() const { return impl_->fullscreen; }

// Gives dots per inch in drawable pixels, or 0 when the display or a believable figure cannot be
// had, so callers must handle 0.
float Window::displayDpi() const {
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.0f;
    // Drivers that do not know say 0 or a made-up tiny figure; neither is a real screen.
    if (!(diagonal >= 20.0f && diagonal <= 2000.0f)) return 0.0f;
    // SDL's figure is per window point; the game measures drawable pixels (more on high-density screens).
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
    // At 96 per point, 1280 points and 2560 pixels, the result is 192. A zero point width skips
    // the division and returns SDL's figure unscaled.
    return pointsW > 0 ? diagonal * static_cast<float>(pixelWidth()) / pointsW : diagonal;
}

}  // namespace engine
