// HudPanelHandler: the coin counter follows the save state, the power bar the active vehicle's health.
#include "game/ui/hud_panel_handler.h"

#include <string>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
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

void HudPanelHandler::FollowHealth(IHealth* health) {
    if (followed_ && followedOwner_) followed_->healthChanged -= healthHandle_;
    followed_ = health;
    followedOwner_ = dynamic_cast<engine::Component*>(health);
    healthHandle_ = {};
    if (!health) return;
    auto fraction = [](float current, float maximum) { return maximum > 0.0f ? current / maximum : 0.0f; };
    powerTarget_ = fraction(health->CurrentHealth(), health->MaximumHealth());
    healthHandle_ = health->healthChanged.Add(
        this, [this, fraction](float current, float maximum) { powerTarget_ = fraction(current, maximum); });
}

void HudPanelHandler::Update() {
    // The published health changes only when a vehicle form is shown or hidden; reading it is one pointer.
    if (IHealth* shown = IHealth::Current(); shown != followed_ || (followed_ && !followedOwner_))
        FollowHealth(shown);
    engine::Image* bar = powerPanelFiller.get();
    if (!followed_ || !bar) return;  // a hidden vehicle leaves the bar where it was
    // A fraction of the remaining gap each frame: two physics steps' worth (0.04 at 0.02 s).
    const float factor = 2.0f * static_cast<float>(engine::Time::fixedDeltaTime());
    bar->fillAmount = engine::Mathf::Lerp(bar->fillAmount, powerTarget_, factor);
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
