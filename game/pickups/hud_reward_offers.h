// HudRewardOffers: the game-play HUD's two reward buttons. The gift button opens the gift overlay; the
// new-car button is shown while a car that is not bought costs no more than the coins, and opens the unlock
// offer for it. The offer is checked when the HUD comes up and after every saved coin change.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

class HudRewardOffers : public engine::Component {
public:
    engine::Ref<engine::GameObject> giftButton;      // opens the gift overlay
    engine::Ref<engine::GameObject> carOfferButton;  // shown while a car can be bought
    engine::Ref<engine::Text> carOfferText;          // the offered car's name
    std::string offeredCarKey;                       // the car the button offers ("" none)

    void OnEnable() override;  // refreshOffer, and follows coin changes while enabled
    void OnDisable() override;

    void giftButtonPressed();      // the gift overlay, gift 0
    void carOfferButtonPressed();  // the unlock offer of offeredCarKey
    // Looks for the first affordable car that is not bought and shows or hides the button.
    void refreshOffer();

private:
    engine::EventHandle coinsHandle_;
};

REFLECT_OUT_OF_LINE(HudRewardOffers, FIELD(giftButton), FIELD(carOfferButton), FIELD(carOfferText),
                    FIELD(offeredCarKey), OP(giftButtonPressed), OP(carOfferButtonPressed), OP(refreshOffer))
