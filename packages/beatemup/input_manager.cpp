// InputManager: a finger makes it touch input; a key of the fighting controls makes it keyboard input.
#include "packages/beatemup/input_manager.h"

#include "engine/input/input.h"
#include "engine/io/application.h"

namespace pkg {

void InputManager::Awake() {
    instance = this;
    if (engine::Application::platform() == "Android") inputType = InputType::TOUCHSCREEN;
}

void InputManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void InputManager::Update() {
    if (!followDevices) return;
    if (engine::Input::touchCount() > 0) {
        inputType = InputType::TOUCHSCREEN;
        return;
    }
    using engine::KeyCode;
    // The keys a fighter uses; the on-screen buttons hold named buttons too, so those cannot tell.
    static constexpr KeyCode kKeys[] = {KeyCode::A,       KeyCode::D,           KeyCode::W,
                                        KeyCode::S,       KeyCode::LeftArrow,   KeyCode::RightArrow,
                                        KeyCode::UpArrow, KeyCode::DownArrow,   KeyCode::Space,
                                        KeyCode::F,       KeyCode::LeftControl, KeyCode::Return};
    for (KeyCode key : kKeys)
        if (engine::Input::GetKeyDown(key)) {
            inputType = InputType::KEYBOARD;
            return;
        }
}

REFLECT_DEFINE(InputManager)

}  // namespace pkg
