// The beat-'em-up kit's input manager: which kind of input the player uses now (keyboard, controller or
// touch screen). It starts from the platform's guess and follows the last device that did something, so
// the on-screen controls appear once a finger touches the screen and stay away on a desktop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace pkg {

enum class InputType { KEYBOARD = 0, JOYPAD = 1, TOUCHSCREEN = 2 };
REFLECT_ENUM(InputType, KEYBOARD, JOYPAD, TOUCHSCREEN)

class InputManager : public engine::Component {
public:
    static inline engine::Ref<InputManager> instance;  // the scene's manager (null when there is none)

    InputType inputType = InputType::KEYBOARD;
    bool followDevices = true;  // switch to the device that was used last

    static bool UsesTouchScreen() { return instance && instance->inputType == InputType::TOUCHSCREEN; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(InputManager, STATIC_FIELD(instance), FIELD(inputType), FIELD(followDevices))

}  // namespace pkg
