// BullRide: the arena's bull as a mount. The BULL button puts the robot on the bull for `rideSeconds`: the
// bull takes the stick (BullController) and its attack charges the gangsters in front of it; then the robot
// gets off where the bull stands, and the button waits `cooldownSeconds` before the next ride.
#pragma once

#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class BullController;
class beatumCameraFollow;
namespace pkg {
class FighterUnit;
}

namespace scenes {

class BullRide : public engine::Component {
public:
    engine::Ref<BullController> bull;
    engine::Ref<pkg::FighterUnit> rider;  // the player's fighter
    engine::Ref<beatumCameraFollow> camera;
    engine::Ref<engine::Button> button;  // greyed out while riding or cooling down
    engine::Ref<engine::Image> cooldownFill;
    float rideSeconds = 10.0f;
    float cooldownSeconds = 15.0f;
    float chargeReach = 2.4f;  // m in front of the bull
    float chargeRadius = 1.6f;
    int chargeDamage = 35;

    bool riding = false;
    float cooldownLeft = 0.0f;

    void Start() override;
    void Update() override;

    void Mount();     // the BULL button
    void Dismount();  // the ride's end

private:
    void Charge();
    float rideLeft_ = 0.0f;
};

REFLECT_OUT_OF_LINE(BullRide, FIELD(rideSeconds), FIELD(cooldownSeconds), FIELD(chargeDamage), FIELD(riding),
                    FIELD(cooldownLeft), OP(Mount), OP(Dismount))

}  // namespace scenes
