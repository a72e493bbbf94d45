// Builds the splash screen.
#include "scenes/splash/splash_scene.h"

#include "game/core/new_splash.h"
#include "game/level/splash_script.h"
#include "scenes/splash/cross_scene_managers.h"
#include "scenes/splash/logo_sprite.h"
#include "scenes/splash/start_screen_ui.h"

namespace scenes {

using engine::Color;
using engine::Vector2;

// Builds the start-up screen: the managers first, then a canvas with the logo, title, two text
// lines and progress bar, and last the object whose two scripts drive them. The widgets come
// before the scripts because the scripts are handed direct pointers to them. The notice and the
// error panel are made in advance but start hidden.
void BuildSplashScene(engine::Scene&) {
    CreateCrossSceneManagers();

    engine::GameObject* canvas = start_ui::MakeCanvas("Canvas");
    start_ui::MakePanel("Background", canvas, Color(0.05f, 0.06f, 0.1f, 1.0f));
    auto* artwork =
        start_ui::MakeElement("SpiderImage", canvas, Vector2(0.0f, 120.0f), Vector2(220.0f, 220.0f))
            ->gameObject()
            ->AddComponent<engine::Image>();
    artwork->sprite = LogoSprite(256);
    artwork->preserveAspect = true;
    start_ui::MakeLabel("Title", canvas, "ROBOCITY", 64, Vector2(0.0f, 280.0f), Vector2(900.0f, 90.0f));
    engine::Text* lines =
        start_ui::MakeLabel("LoadingText", canvas, "", 30, Vector2(0.0f, -140.0f), Vector2(1100.0f, 50.0f));
    engine::Slider* bar =
        start_ui::MakeProgressBar("ProgressBar", canvas, Vector2(0.0f, -200.0f), Vector2(640.0f, 24.0f));
    engine::Text* loading = start_ui::MakeLabel("LoadingDots", canvas, "", 20, Vector2(0.0f, -250.0f),
                                                Vector2(400.0f, 30.0f), Color(0.7f, 0.75f, 0.85f, 1.0f));
    engine::Text* notice = start_ui::MakeLabel("Notice", canvas, "", 22, Vector2(0.0f, -300.0f),
                                               Vector2(1100.0f, 40.0f), Color(1.0f, 0.85f, 0.3f, 1.0f));
    notice->gameObject()->SetActive(false);

    // Added to the canvas after everything else, so when shown it covers the whole screen, loading
    // bar included. The message and quit button are its children and appear with it.
    engine::GameObject* errorPanel =
        start_ui::MakePanel("ErrorPanel", canvas, Color(0.1f, 0.02f, 0.02f, 0.95f));
    engine::Text* errorText = start_ui::MakeLabel("ErrorText", errorPanel, "", 26, Vector2(0.0f, 60.0f),
                                                  Vector2(1150.0f, 160.0f), Color(1.0f, 0.6f, 0.55f, 1.0f));
    engine::Button* quit = start_ui::MakeButton("QuitButton", errorPanel, "QUIT", Vector2(0.0f, -120.0f));
    errorPanel->SetActive(false);

    // A root object apart from the canvas, so hiding or changing the screen's elements does not
    // switch its scripts off.
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    auto* script = splash->AddComponent<SplashScript>();
    script->timepassStrings = lines;
    script->levelName = "MainMenu";
    script->sld = bar;
    script->spiderImag = artwork;
    script->errorPanel = errorPanel;
    script->errorText = errorText;
    script->noticeText = notice;
    quit->BindOperation(script, "QuitGame");

    // Both scripts have a `timepassStrings` field, but they get different labels: SplashScript
    // writes to "LoadingText", NewSplash to "LoadingDots".
    splash->AddComponent<NewSplash>()->timepassStrings = loading;
}

}  // namespace scenes
