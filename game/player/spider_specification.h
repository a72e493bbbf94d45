// SpiderSpecification: the second car garage's rating display (speed, handling, braking, fuel of the
// vehicle shown); no unlock counter.
#pragma once

#include <vector>

#include "engine/core.h"
#include "game/core/i_garage_selection.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SpiderSpecification : public engine::Component {
public:
    struct Player {  // one vehicle's ratings, fractions 0..1
        float speed = 0.0f;
        float handling = 0.0f;
        float braking = 0.0f;
        float fuel = 0.0f;
    };

    engine::Ref<IGarageSelection> garagePanelHandlerspider;  // the garage panel (the vehicle it shows)
    int currentIndex = 0;         // the vehicle shown, used while there is no garage panel
    std::vector<Player> players;  // per vehicle, in catalogue order (scene set-up)
    engine::Ref<engine::Image> speedBar, handlingBar, brakingBar, fuelBar;     // filled images
    engine::Ref<engine::Text> speedText, handlingText, brakingText, fuelText;  // "75%" labels

    void OnEnable() override { UpdateVehicleSpecsValues(); }

    // Refreshes the four ratings of the vehicle shown (bars tween over 1 s).
    void UpdateVehicleSpecsValues();
};

REFLECT_OUT_OF_LINE(SpiderSpecification, FIELD(garagePanelHandlerspider), FIELD(currentIndex), FIELD(players),
                    FIELD(speedBar), FIELD(handlingBar), FIELD(brakingBar), FIELD(fuelBar), FIELD(speedText),
                    FIELD(handlingText), FIELD(brakingText), FIELD(fuelText), OP(UpdateVehicleSpecsValues))
