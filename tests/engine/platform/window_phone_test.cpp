// What a phone sends through SDL reaches the game from the window's event pump: the back button is Escape,
// fingers become touches (several at once, y from the bottom), the app's life events reach Application,
// and a display that tells no density reads as unknown. Events are pushed into SDL's queue as the system
// would put them there; the window is hidden, on SDL's offscreen driver here.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/platform/window.h"
#include "support/test_support.h"

using namespace engine;

namespace {

class WindowPhoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Application::Reset();
        WindowConfig config;
        config.width = 200;
        config.height = 100;
        config.hidden = true;
        window_ = Window::Open(config);
        if (!window_) GTEST_SKIP() << "no window here";
        window_->PumpEvents();  // whatever SDL queued at start
        Input::BeginFrame(0.0f);
    }
    void TearDown() override {
        window_.reset();
        Input::Reset();
        Application::Reset();
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Scancode code, SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    bool Pump() {
        const bool open = window_->PumpEvents();
        Input::BeginFrame(1.0f / 60.0f);
        return open;
    }

    testing_support::LogCapture log_;
    std::unique_ptr<Window> window_;
};

TEST_F(WindowPhoneTest, TheBackButtonIsEscape) {
    Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, true);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, false);
    Pump();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(WindowPhoneTest, TwoFingersAreTwoTouchesFromTheBottomLeft) {
    Finger(SDL_FINGERDOWN, 501, 0.1f, 0.8f);   // low on the left
    Finger(SDL_FINGERDOWN, 777, 0.9f, 0.25f);  // high on the right
    Pump();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch left = Input::GetTouch(0), right = Input::GetTouch(1);
    EXPECT_NE(left.fingerId, right.fingerId);
    EXPECT_EQ(left.phase, TouchPhase::Began);
    EXPECT_NEAR(left.position.x, 0.1f * window_->pixelWidth(), 0.5f);
    EXPECT_NEAR(left.position.y, 0.2f * window_->pixelHeight(), 0.5f);
    EXPECT_NEAR(right.position.y, 0.75f * window_->pixelHeight(), 0.5f);
    Finger(SDL_FINGERUP, 501, 0.1f, 0.8f);
    Finger(SDL_FINGERMOTION, 777, 0.8f, 0.25f);
    Pump();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Pump();
    EXPECT_EQ(Input::touchCount(), 1);  // the lifted finger is gone, the other stays down
}

TEST_F(WindowPhoneTest, LifeEventsReachTheApplication) {
    std::vector<AppLifeEvent> heard;
    Application::lifeEvent() += [&](AppLifeEvent e) { heard.push_back(e); };
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(Application::inBackground());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    Push(e);
    e.type = SDL_APP_LOWMEMORY;
    Push(e);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(Application::inBackground());
    e.type = SDL_APP_TERMINATING;
    Push(e);
    EXPECT_FALSE(Pump());  // the loop ends
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(heard, (std::vector<AppLifeEvent>{AppLifeEvent::Background, AppLifeEvent::Foreground,
                                                AppLifeEvent::LowMemory, AppLifeEvent::Terminating}));
}

TEST_F(WindowPhoneTest, ADensityIsEitherPlausibleOrUnknown) {
    const float dpi = window_->displayDpi();
    EXPECT_TRUE(dpi == 0.0f || (dpi >= 20.0f && dpi <= 2000.0f)) << dpi;
}

}  // namespace
