// VehicleSpecification: the vehicle ratings and the ad counter.
#include "game/player/vehicle_specification.h"

#include "engine/ui/ui.h"
#include "game/ads/custom_admanager.h"
#include "game/core/global_game_manager.h"
#include "game/player/player_specification.h"

using namespace engine;

// Runs two displays that share the panel but not their data: the ratings follow the browsed
// vehicle, while the ad counter lives in count. Both methods write the counter label, this one on
// every refresh and the ad button after each countdown.
void VehicleSpecification::UpdateVehicleSpecsValues() {
    // Written before the early returns, so the counter shows even when no ratings can.
    if (Text* label = countText.get()) label->text = std::to_string(count);
    if (players.empty()) return;  // ratings not set up yet
    const int i = rating_display::BrowsedIndex(garagePanelHandlerBikes, currentIndex);
    if (i < 0 || i >= static_cast<int>(players.size())) {
        Debug::LogError("VehicleSpecification on '{}': no ratings for vehicle {} ({} set up)", name(), i,
                        players.size());
        return;
    }
    const Player& p = players[static_cast<size_t>(i)];
    rating_display::Show(speedBar.get(), speedText.get(), p.speed);
    rating_display::Show(handlingBar.get(), handlingText.get(), p.handling);
    rating_display::Show(brakingBar.get(), brakingText.get(), p.braking);
    rating_display::Show(fuelBar.get(), fuelText.get(), p.fuel);
}

void VehicleSpecification::ShowRewardedVideoAdCar() {
    // From 5, five presses bring count to 0; the sixth falls through to the unlock.
    if (count > 0) {
        --count;  // counted on the press, watched to the end or not
        if (CustomAdmanager* ads = CustomAdmanager::instance.get())
            ads->ShowAvailableRewardAds();
        else
            Debug::LogWarning("VehicleSpecification: no ad manager, the rewarded ad is skipped");
        if (Text* label = countText.get()) label->text = std::to_string(count);
        return;
    }
    if (GameObject* panel = congratsPanel.get()) panel->SetActive(true);
    // Set even when no panel is assigned.
    GlobalGameManager::carIndex = 1;
}

REFLECT_DEFINE(VehicleSpecification)
