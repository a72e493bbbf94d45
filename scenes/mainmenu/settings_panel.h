// The settings panel of the menu and the pause panel: sound, look, HUD size, aiming and the keys of the
// controls, on a modal card that fits any screen.
#pragma once

#include <functional>

#include "engine/core/game_object.h"

class SettingsPanelHandler;

namespace scenes {

// Builds the panel (hidden) filling `parent`; its close button hides it, saves the choices and runs
// `onClose` when given. Returns the panel object; its SettingsPanelHandler is on it.
engine::GameObject* BuildSettingsPanel(engine::GameObject* parent, std::function<void()> onClose = {});

}  // namespace scenes
