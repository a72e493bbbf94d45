// ONE_TIME_PRESS: the single press.
#include "game/ui/one_time_press.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "packages/joystick/virtual_button.h"

// Start launches a routine that presses the button, suspends for the wait and releases the button
// when it resumes.
void ONE_TIME_PRESS::Start() { PressOnce(); }

engine::Routine ONE_TIME_PRESS::pressOne() {
    engine::Ref<pkg::VirtualButton> button = GetComponent<pkg::VirtualButton>();
    if (!button) {
        engine::Debug::LogError("ONE_TIME_PRESS on '" + gameObject()->Path() +
                                "': no on-screen button on the object to press");
        co_return;
    }
    button->Press();
    co_await engine::Wait(0.5f);
    // Tested again because the button may have been destroyed during the wait.
    if (button) button->Release();
}

REFLECT_DEFINE(ONE_TIME_PRESS)
