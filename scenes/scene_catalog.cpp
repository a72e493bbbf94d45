// Scene catalogue (see scene_catalog.h). Each module's scenes register through one call below.
#include "scenes/scene_catalog.h"

#include "engine/core/scene.h"
#include "game/ads/ads_plugin.h"
#include "scenes/beatemup/beatemup_scene.h"
#include "scenes/city/sandbox_city.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/mainmenu/main_menu_scene.h"
#include "scenes/messaging/sandbox_messages.h"
#include "scenes/sandbox/sandbox_audio.h"
#include "scenes/sandbox/sandbox_characters.h"
#include "scenes/sandbox/sandbox_physics.h"
#include "scenes/sandbox/sandbox_render.h"
#include "scenes/sandbox/sandbox_start.h"
#include "scenes/sandbox/sandbox_ui.h"
#include "scenes/splash/cross_scene_managers.h"

namespace scenes {

void RegisterAllScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The first ad network's plugin is one of the splash's cross-scene managers.
    AddCrossSceneManagerBuilder("AdsPlugin", [] { CreateAdsPluginObject(); });
    RegisterGameScenes();
    RegisterMainMenuScene();  // the full menu under the start-up scenes' "MainMenu"
    RegisterGamePlayScene();
    RegisterBeatumupScene();
    RegisterSandboxStartScene();
    RegisterSandboxRenderScene();
    RegisterSandboxAudioScene();
    RegisterSandboxPhysicsScene();
    RegisterSandboxUIScene();
    RegisterSandboxCityScene();
    RegisterSandboxCharactersScene();
    RegisterSandboxMessagesScene();
}

std::string DefaultStartScene() {
    std::string first = engine::SceneManager::SceneNameAt(0);
    return first.empty() ? "Sandbox.Start" : first;
}

void PrepareDirectStart(const std::string& scene) {
    if (scene == "Consent" || scene == "Splash") return;
    // The engine's own demonstration scenes run without the game's managers.
    if (scene.rfind("Sandbox.", 0) == 0) return;
    BootstrapCrossSceneManagers();
}

}  // namespace scenes
