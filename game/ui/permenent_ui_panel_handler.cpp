// PermenentUIPanelHandler: the loading screen goes when the game-play scene arrives.
#include "game/ui/permenent_ui_panel_handler.h"

#include "engine/core/scene.h"

void PermenentUIPanelHandler::Awake() {
    sceneHandle_ = engine::SceneManager::activeSceneChanged().Add(
        this, [this](const std::string&, engine::Scene& scene) { OnActiveSceneChanged(scene); });
}

void PermenentUIPanelHandler::OnEnable() {
    if (!Instance) Instance = this;
}

void PermenentUIPanelHandler::OnDestroy() {
    engine::SceneManager::activeSceneChanged() -= sceneHandle_;
    if (Instance.get() == this) Instance = nullptr;
}

void PermenentUIPanelHandler::OnActiveSceneChanged(engine::Scene& scene) {
    // The HUD came up before the save was read (the splash loads it meanwhile): show the coins it holds.
    if (HudPanelHandler* counter = hud.get()) counter->refreshView();
    if (scene.name() != "GamePlay") return;
    if (engine::GameObject* loading = loadingScreen.get()) loading->SetActive(false);
}

REFLECT_DEFINE(PermenentUIPanelHandler)
