// A plain "MainMenu" scene: a title and a play button that loads "GamePlay" (until the real menus come).
#pragma once

#include "engine/core/scene.h"

namespace scenes {
void BuildPlainMainMenuScene(engine::Scene& scene);
}
