// Scene catalogue (see scene_catalog.h). Each module's scenes register through one call below.
#include "scenes/scene_catalog.h"

#include "engine/core/scene.h"
#include "scenes/city/sandbox_city.h"
#include "scenes/game_scenes.h"
#include "scenes/sandbox/sandbox_audio.h"
#include "scenes/sandbox/sandbox_render.h"
#include "scenes/sandbox/sandbox_start.h"
#include "scenes/sandbox/sandbox_ui.h"

namespace scenes {

void RegisterAllScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterGameScenes();
    RegisterSandboxStartScene();
    RegisterSandboxRenderScene();
    RegisterSandboxAudioScene();
    RegisterSandboxUIScene();
    RegisterSandboxCityScene();
}

std::string DefaultStartScene() {
    std::string first = engine::SceneManager::SceneNameAt(0);
    return first.empty() ? "Sandbox.Start" : first;
}

void PrepareDirectStart(const std::string& scene) {
    if (scene == "Consent" || scene == "Splash") return;
}

}  // namespace scenes
