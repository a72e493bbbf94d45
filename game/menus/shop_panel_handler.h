// ShopPanelHandler: the shop of the permanent UI: free coins for a video, the double-or-nothing gift, and
// the way back. Opened from the menu (its shop button, or an arena bought without the coins).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

class ShopPanelHandler : public engine::Component {
public:
    engine::Ref<engine::Text> coinsText;  // the coins the player holds, refreshed at each opening

    // The menu opened the shop.
    void panelEnabled();
    // The gift overlay with the first gift.
    void doubleOrNothingButtonPressed();
    // A rewarded video for coins (the menu's double coins).
    void freeCoinsButtonPressed();
    // Closes the shop and goes back where the menu's back leads.
    void closeButtonPressed();
};

REFLECT_OUT_OF_LINE(ShopPanelHandler, FIELD(coinsText), OP(panelEnabled), OP(doubleOrNothingButtonPressed),
                    OP(freeCoinsButtonPressed), OP(closeButtonPressed))
