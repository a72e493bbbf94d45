// PlayerHealth: damage, death and the HUD power bar of a vehicle form.
#include "game/player/player_health.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "game/ui/show_animation_type.h"
#include "game/ui/ubex_messaging_system.h"

void PlayerHealth::ApplyDamage(int damage) { Damage(damage); }

void PlayerHealth::Damage(int damage) {
    if (currentHealth <= 0.0f) return;
    if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get())
        messages->showPanel(
            "OnScreenMessageTop", [] { return std::string(); }, std::string("Taking Damage!"), std::nullopt,
            1, ShowAnimationType::none, nullptr, 0);
    currentHealth -= static_cast<float>(damage);
    if (currentHealth <= 0.0f) Death();
}

void PlayerHealth::Death() {
    if (ILevelFlow* level = ILevelFlow::Current()) level->Fail(LevelFailReason::healthDown);
}

void PlayerHealth::Update() { UpdatePowerBar(); }

void PlayerHealth::UpdatePowerBar() {
    PermenentUIPanelHandler* permanent = PermenentUIPanelHandler::Instance.get();
    if (!permanent || !permanent->hud) return;
    engine::Image* bar = permanent->hud->powerPanelFiller.get();
    if (!bar) return;
    // A fraction of the remaining gap each frame: two physics steps' worth (0.04 at 0.02 s).
    const float wanted = totalHealth > 0.0f ? currentHealth / totalHealth : 0.0f;
    const float factor = 2.0f * static_cast<float>(engine::Time::fixedDeltaTime());
    bar->fillAmount = engine::Mathf::Lerp(bar->fillAmount, wanted, factor);
}

REFLECT_DEFINE(PlayerHealth)
