// HudRewardOffers: opening the gift overlay and the car offer from the HUD.
#include "game/pickups/hud_reward_offers.h"

#include "engine/core/debug.h"
#include "game/core/car_factory.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/pickups/global_gift_manager.h"
#include "game/pickups/unlock_item_manager.h"

// The stored car key ties everything together: refreshOffer recomputes it and sets the label and
// the button's visibility from it, and the car button opens the offer for that same key without
// searching again. Coin changes are followed only between enabling and disabling, so enabling
// starts with a refresh to catch up.
void HudRewardOffers::OnEnable() {
    refreshOffer();
    engine::Ref<HudRewardOffers> self(this);
    coinsHandle_ = GameStateController::coinsChanged += [self](int) {
        if (HudRewardOffers* offers = self.get()) offers->refreshOffer();
    };
}

void HudRewardOffers::OnDisable() { GameStateController::coinsChanged -= coinsHandle_; }

void HudRewardOffers::giftButtonPressed() {
    GlobalGiftManager* gifts = GlobalGiftManager::Instance();
    if (!gifts) {
        engine::Debug::LogError("HudRewardOffers: no GlobalGiftManager; the gift button does nothing");
        return;
    }
    gifts->initGiftSystemAndGiveGift(0, false, nullptr);
}

void HudRewardOffers::carOfferButtonPressed() {
    UnlockItemManager* offer = UnlockItemManager::instance.get();
    if (!offer) {
        engine::Debug::LogError("HudRewardOffers: no UnlockItemManager; the car offer is not shown");
        return;
    }
    // Does nothing without an offered car or while an offer is already up.
    if (offeredCarKey.empty() || offer->isOpen()) return;
    engine::Ref<HudRewardOffers> self(this);
    // Refreshes whatever the result, and the Ref covers a HUD destroyed while the panel was open.
    offer->showCarPanelWithModel(offeredCarKey, [self](bool) {
        if (HudRewardOffers* offers = self.get()) offers->refreshOffer();
    });
}

void HudRewardOffers::refreshOffer() {
    GlobalGameManager* global = GlobalGameManager::Instance();
    std::optional<std::string> key;
    if (global && global->carFactory) key = global->carFactory->isThereACarThatCanBeBought(true);
    offeredCarKey = key.value_or("");
    if (engine::Text* label = carOfferText.get()) {
        // A key exists only if the manager and its factory were both found, so testing the key
        // also guards these dereferences.
        const CarModelController* car = key ? global->carFactory->getCarModelControllerForKey(*key) : nullptr;
        label->text = car ? car->carModel.carName : "";
    }
    if (engine::GameObject* button = carOfferButton.get()) button->SetActive(!offeredCarKey.empty());
}

REFLECT_DEFINE(HudRewardOffers)
