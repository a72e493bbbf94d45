// menu_flow: shared menu steps.
#include "game/menus/menu_flow.h"

#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/stats.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_game_manager.h"
#include "game/ui/permenent_ui_panel_handler.h"

namespace menu_flow {

namespace {

// Gives the menu's classes one way to reach the save state, the permanent UI and the scene loader.
// The lookups return null, or 0 for coins, when their owner is absent, and the show and sound
// helpers then do nothing, so callers can use them at any point. LoadScene ties the steps
// together: it checks the scene, raises the loading screen if asked, arranges its removal and
// starts the load.
void SetActive(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* g = object.get()) g->SetActive(show);
}

// The holder hides the loading screen for "GamePlay" only; the menu's other destinations (the open world,
// the tutorial) get it hidden here once they are up.
void HideLoadingWhenUp(const std::string& scene) {
    // Static, so one handler at most is waiting: a second request drops the first before adding
    // its own.
    static engine::EventHandle pending;
    engine::SceneManager::activeSceneChanged() -= pending;
    pending = engine::SceneManager::activeSceneChanged() +=
        [scene](const std::string&, engine::Scene& loaded) {
            // Another scene becoming active is ignored, and the handler goes on waiting for its
            // own.
            if (loaded.name() != scene) return;
            if (PermenentUIPanelHandler* holder = Holder()) SetActive(holder->loadingScreen, false);
            // Kept last because removing the handler may destroy this lambda and its captured
            // name. `pending` is static and needs no capture.
            engine::SceneManager::activeSceneChanged() -= pending;
        };
}

}  // namespace

GameStateController* SaveState() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    // Null both without a manager and with an empty controller, so callers check one result.
    return manager ? manager->gameStateController.get() : nullptr;
}

int Coins() {
    GameStateController* state = SaveState();
    return state ? state->getCurrentCoins() : 0;
}

PermenentUIPanelHandler* Holder() { return PermenentUIPanelHandler::Instance.get(); }

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->EffectsSounds(sound->buttonSound);
}

void ShowHud(bool show) {
    PermenentUIPanelHandler* holder = Holder();
    if (!holder) return;
    if (HudPanelHandler* hud = holder->hud.get()) hud->gameObject()->SetActive(show);
}

void ShowShop(bool show) {
    PermenentUIPanelHandler* holder = Holder();
    if (!holder) return;
    if (engine::Component* shop = holder->shopPanel.get()) shop->gameObject()->SetActive(show);
}

void ShowModeSelection(bool show) {
    if (PermenentUIPanelHandler* holder = Holder()) SetActive(holder->modeSelection, show);
}

bool LoadScene(const std::string& scene, bool loadingScreen) {
    // Tested before anything is shown, so a refusal leaves the menu as it was and the caller can
    // act on the false.
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogWarning("Menu: the scene \"{}\" is not in the game yet; staying in the menu",
                                  scene);
        return false;
    }
    if (loadingScreen) {
        if (PermenentUIPanelHandler* holder = Holder()) SetActive(holder->loadingScreen, true);
        // Subscribed before the load starts, so the scene change cannot come too early to be seen.
        if (scene != "GamePlay") HideLoadingWhenUp(scene);
    }
    engine::SceneManager::LoadScene(scene);
    // Says that the load was requested; callers put up their own loading panel on it.
    return true;
}

void CountPurchase() { engine::Stats::Add("garage.purchases"); }

}  // namespace menu_flow
