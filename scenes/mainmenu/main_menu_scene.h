// The "MainMenu" scene (build index 2): the 3D stage with the equipped robot, the main panel with the play
// button and the bottom bar, the robot garage, the car garage, the showroom, the career level list, the
// arena shop, the settings and the message panels; the mode selection and the shop are built once into the
// permanent UI's holder and kept for the whole run.
#pragma once

#include "engine/core/scene.h"

namespace scenes {

inline constexpr int kMainMenuBuildIndex = 2;

// Registers "MainMenu" under its build index (replacing an earlier builder of that name).
void RegisterMainMenuScene();
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace scenes
