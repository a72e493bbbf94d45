// The demo pilot (see pilot.h).
#include "app/pilot.h"

#include "app/object_paths.h"
#include "engine/core.h"
#include "engine/ui/button.h"

namespace app {

bool DemoPilot::Click(const std::string& path) {
    for (engine::GameObject* g : FindObjectsByPath(path)) {
        if (!g->activeInHierarchy()) continue;
        if (auto* b = g->GetComponent<engine::Button>(); b && b->interactable) return b->SimulateClick();
    }
    return false;
}

void DemoPilot::AfterFrame() {
    const engine::Engine::Clock& c = engine::Engine::Current().clock();
    const std::string& now = engine::SceneManager::GetActiveScene().name();
    if (now != scene_) {
        scene_ = now;
        sceneStart_ = c.realtime;
        done_ = 0;
    }
    const double inScene = c.realtime - sceneStart_;
    // A person reads a screen for a moment before pressing on.
    if (scene_ == "Consent" && done_ == 0 && inScene > 1.0) {
        if (Click("Canvas/TermsPanel/YesButton") || Click("**/YesButton")) ++done_;
    } else if (scene_ == "MainMenu" && done_ == 0 && inScene > 2.0 && engine::SceneManager::HasScene("GamePlay")) {
        if (Click("**/PlayButton")) ++done_;
    }
}

}  // namespace app
