// The "Splash" scene (build index 1): the cross-scene managers, the loading lines, the progress bar and the
// text-only loading label, then the main menu.
#pragma once

#include "engine/core/scene.h"

namespace scenes {
void BuildSplashScene(engine::Scene& scene);
}
