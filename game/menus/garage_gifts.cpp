// garage_gifts: the overlays, when the run has them.
#include "game/menus/garage_gifts.h"

#include "engine/core/debug.h"
#include "game/pickups/global_gift_manager.h"
#include "game/pickups/unlock_item_manager.h"

namespace garage_gifts {

// Forwards garage requests to the gift and unlock overlays when they exist, and reports through
// the result whether one was there to ask. A missing gift overlay is also logged, while a missing
// unlock panel is silent.
bool OpenGift() {
    GlobalGiftManager* gifts = GlobalGiftManager::Instance();
    if (!gifts) {
        engine::Debug::LogWarning("Garage: there is no gift overlay in this run");
        return false;
    }
    gifts->initGiftSystemAndGiveGift(0, false, nullptr);
    return true;
}

bool OfferCar(const std::string& carKey) {
    UnlockItemManager* offer = UnlockItemManager::instance.get();
    if (!offer) return false;
    offer->showCarPanelWithModel(carKey, nullptr);
    return true;
}

}  // namespace garage_gifts
