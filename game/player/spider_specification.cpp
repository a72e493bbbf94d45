// SpiderSpecification: the second garage's vehicle ratings.
#include "game/player/spider_specification.h"

#include "engine/ui/ui.h"
#include "game/player/player_specification.h"

using namespace engine;

// Shows the four ratings of the vehicle being browsed, each time the object is enabled or a caller
// asks. An empty list returns silently.
void SpiderSpecification::UpdateVehicleSpecsValues() {
    if (players.empty()) return;  // ratings not set up yet
    const int i = rating_display::BrowsedIndex(garagePanelHandlerspider, currentIndex);
    // Refusing negatives here keeps the size_t cast below valid. With 3 vehicles, 0 to 2 pass and
    // 3 is logged.
    if (i < 0 || i >= static_cast<int>(players.size())) {
        Debug::LogError("SpiderSpecification on '{}': no ratings for vehicle {} ({} set up)", name(), i,
                        players.size());
        return;
    }
    const Player& p = players[static_cast<size_t>(i)];
    rating_display::Show(speedBar.get(), speedText.get(), p.speed);
    rating_display::Show(handlingBar.get(), handlingText.get(), p.handling);
    rating_display::Show(brakingBar.get(), brakingText.get(), p.braking);
    rating_display::Show(fuelBar.get(), fuelText.get(), p.fuel);
}

REFLECT_DEFINE(SpiderSpecification)
