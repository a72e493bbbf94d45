// Registration of the start-up scenes.
#include "scenes/game_scenes.h"

#include "engine/core/scene.h"
#include "scenes/consent/consent_scene.h"
#include "scenes/mainmenu/plain_main_menu_scene.h"
#include "scenes/splash/splash_scene.h"

namespace scenes {

// Registers the three start-up scenes, each with its build index and builder function. The static
// flag makes repeated calls return at once, so no scene is registered twice.
void RegisterGameScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SceneManager::RegisterScene("Consent", 0, BuildConsentScene);
    engine::SceneManager::RegisterScene("Splash", 1, BuildSplashScene);
    engine::SceneManager::RegisterScene("MainMenu", 2, BuildPlainMainMenuScene);
}

}  // namespace scenes
