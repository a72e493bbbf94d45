// HudPanelHandler: the permanent HUD's coin counter and power bar. The coin total is written when the HUD
// is switched on and after every saved coin change; the player vehicle's health display writes the power
// bar's fill.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class HudPanelHandler : public engine::Component {
public:
    engine::Ref<engine::Text> coinText;           // the coin total
    engine::Ref<engine::Image> powerPanelFiller;  // fill image of the power bar (0..1)

    void OnEnable() override;  // refreshView, and follows coin changes while enabled
    void OnDisable() override;

    // Writes the current coin total to coinText.
    void refreshView();

private:
    engine::EventHandle coinsHandle_;
};

REFLECT_OUT_OF_LINE(HudPanelHandler, FIELD(coinText), FIELD(powerPanelFiller), OP(refreshView))
