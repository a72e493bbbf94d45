// Builds the plain main menu.
#include "scenes/mainmenu/plain_main_menu_scene.h"

#include "scenes/splash/start_screen_ui.h"

namespace scenes {

using engine::Color;
using engine::Vector2;

// Everything hangs off one canvas, backdrop first, then title and play button; the click handler
// captures nothing, so it stays valid after this function returns, and it finds the next scene
// only by its name.
void BuildPlainMainMenuScene(engine::Scene&) {
    engine::GameObject* canvas = start_ui::MakeCanvas("Canvas");
    start_ui::MakePanel("Background", canvas, Color(0.07f, 0.09f, 0.14f, 1.0f));
    start_ui::MakeLabel("Title", canvas, "ROBOCITY", 72, Vector2(0.0f, 200.0f), Vector2(900.0f, 100.0f));
    engine::Button* play =
        start_ui::MakeButton("PlayButton", canvas, "PLAY", Vector2(0.0f, -60.0f), Vector2(300.0f, 80.0f));
    play->onClick += [] { engine::SceneManager::LoadScene("GamePlay"); };
}

}  // namespace scenes
