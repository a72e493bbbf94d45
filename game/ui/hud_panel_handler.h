// HudPanelHandler: the permanent HUD's coin counter and power bar. The coin total is written when the HUD
// is switched on and after every saved coin change. The power bar shows the active vehicle form's health
// (IHealth::Current()): its target is the health fraction of that health's last `healthChanged`, and each
// frame the fill moves towards it by a fraction of the gap.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/i_health.h"

class HudPanelHandler : public engine::Component {
public:
    engine::Ref<engine::Text> coinText;           // the coin total
    engine::Ref<engine::Image> powerPanelFiller;  // fill image of the power bar (0..1)

    void OnEnable() override;  // refreshView, and follows coin changes while enabled
    void OnDisable() override;
    void Update() override;  // the power bar's easing towards the followed health

    // The power bar's target fill (0..1); 1 until a vehicle's health is followed.
    float powerTarget() const { return powerTarget_; }

    // Writes the current coin total to coinText.
    void refreshView();

private:
    void FollowHealth(IHealth* health);

    engine::EventHandle coinsHandle_;
    IHealth* followed_ = nullptr;                   // the health whose changes set the target
    engine::Ref<engine::Component> followedOwner_;  // its component, to leave it safely once it is gone
    engine::EventHandle healthHandle_;
    float powerTarget_ = 1.0f;
};

REFLECT_OUT_OF_LINE(HudPanelHandler, FIELD(coinText), FIELD(powerPanelFiller), OP(refreshView))
