// Paraglider: the glider's "Rise" animation plays while the vehicle it hangs from is fast enough. The
// vehicle's speed is the car package's controller speed (km/h) on the same object.
#pragma once

#include "engine/core.h"

namespace engine {
class Animator;
}
namespace pkg {
class VehicleController;
}

class Paraglider : public engine::Component {
public:
    engine::Ref<engine::Animator> paraglider;      // the glider's animator
    engine::Ref<pkg::VehicleController> carMotor;  // the vehicle on this object (found at start)
    static constexpr float kRiseSpeed = 5.0f;      // km/h above which the glider rises

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(Paraglider, FIELD(paraglider), FIELD(carMotor))
