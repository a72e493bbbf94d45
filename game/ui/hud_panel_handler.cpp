// HudPanelHandler: the coin counter follows the save state.
#include "game/ui/hud_panel_handler.h"

#include <string>

#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

void HudPanelHandler::OnEnable() {
    refreshView();
    // The counter follows every coin change (awards, purchases, video rewards) while the HUD is up.
    coinsHandle_ = GameStateController::coinsChanged.Add(this, [this](int) { refreshView(); });
}

void HudPanelHandler::OnDisable() {
    GameStateController::coinsChanged -= coinsHandle_;
    coinsHandle_ = {};
}

void HudPanelHandler::refreshView() {
    engine::Text* label = coinText.get();
    if (!label) return;
    GlobalGameManager* global = GlobalGameManager::Instance();
    const int coins =
        global && global->gameStateController ? global->gameStateController->getCurrentCoins() : 0;
    label->text = std::to_string(coins);
}

REFLECT_DEFINE(HudPanelHandler)
