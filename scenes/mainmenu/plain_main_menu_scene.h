// The start-up scenes' name for the "MainMenu" builder (the full menu of main_menu_scene.h).
#pragma once

#include "engine/core/scene.h"

namespace scenes {
void BuildPlainMainMenuScene(engine::Scene& scene);
}
