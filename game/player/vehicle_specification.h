// VehicleSpecification: the car and bike garage's rating display (speed, handling, braking, fuel of the
// vehicle shown) and its unlock counter, as the robot garage's: each ad button press asks for a rewarded ad
// and counts one down; at zero the next press shows the congratulation panel and selects car 1.
#pragma once

#include <vector>

#include "engine/core.h"
#include "game/core/i_garage_selection.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class VehicleSpecification : public engine::Component {
public:
    struct Player {  // one vehicle's ratings, fractions 0..1
        float speed = 0.0f;
        float handling = 0.0f;
        float braking = 0.0f;
        float fuel = 0.0f;
    };

    engine::Ref<IGarageSelection> garagePanelHandlerBikes;  // the garage panel (the vehicle it shows)
    int currentIndex = 0;         // the vehicle shown, used while there is no garage panel
    std::vector<Player> players;  // per vehicle, in catalogue order (scene set-up)
    engine::Ref<engine::Image> speedBar, handlingBar, brakingBar, fuelBar;     // filled images
    engine::Ref<engine::Text> speedText, handlingText, brakingText, fuelText;  // "75%" labels
    int count = 5;                                  // ads left to watch before the unlock
    engine::Ref<engine::Text> countText;            // shows count
    engine::Ref<engine::GameObject> congratsPanel;  // shown once the ads are watched

    void OnEnable() override { UpdateVehicleSpecsValues(); }

    // Refreshes the counter and the four ratings of the vehicle shown (bars tween over 1 s).
    void UpdateVehicleSpecsValues();
    // The ad button: one rewarded ad and one count less, or, at zero, the congratulation and car 1.
    void ShowRewardedVideoAdCar();
};

REFLECT_OUT_OF_LINE(VehicleSpecification, FIELD(garagePanelHandlerBikes), FIELD(currentIndex), FIELD(players),
                    FIELD(speedBar), FIELD(handlingBar), FIELD(brakingBar), FIELD(fuelBar), FIELD(speedText),
                    FIELD(handlingText), FIELD(brakingText), FIELD(fuelText), FIELD(count), FIELD(countText),
                    FIELD(congratsPanel), OP(UpdateVehicleSpecsValues), OP(ShowRewardedVideoAdCar))
