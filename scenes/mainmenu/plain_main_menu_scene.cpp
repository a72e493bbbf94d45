// The start-up scenes' "MainMenu" builder: the full menu.
#include "scenes/mainmenu/plain_main_menu_scene.h"

#include "scenes/mainmenu/main_menu_scene.h"

namespace scenes {

void BuildPlainMainMenuScene(engine::Scene& scene) { BuildMainMenuScene(scene); }

}  // namespace scenes
