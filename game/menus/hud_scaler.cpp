// HudScaler: the canvas's reference resolution from the HUD scale.
#include "game/menus/hud_scaler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/ui/canvas.h"

// Divides the canvas's design resolution by the player's HUD scale, on enabling and again whenever
// the settings revision changes. The scale is held between 0.75 and 1.5, so the divisor is never
// zero.
float HudScaler::CurrentScale() {
    return std::clamp(engine::Settings::GetFloat("accessibility.hudScale", 1.0f), 0.75f, 1.5f);
}

void HudScaler::OnEnable() { Apply(); }

void HudScaler::Update() {
    if (engine::Settings::Revision() != revision_) Apply();
}

void HudScaler::Apply() {
    revision_ = engine::Settings::Revision();
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        const float scale = CurrentScale();
        // At scale 1.5 a design width of 1200 becomes 800. Starting from the design size each time
        // keeps repeated calls from compounding.
        canvas->referenceResolution = engine::Vector2(designResolution.x / scale, designResolution.y / scale);
    }
}

REFLECT_DEFINE(HudScaler)
