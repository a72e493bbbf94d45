// UpdateCameraDistanceDuringBoost: on the car camera. While the car boosts the camera's distance eases to
// maxOffset; otherwise back to the distance it started with.
#pragma once

#include "engine/core.h"

namespace pkg {
class VehicleCamera;
class VehicleController;
}  // namespace pkg

class UpdateCameraDistanceDuringBoost : public engine::Component {
public:
    engine::Ref<pkg::VehicleCamera> m_RccCamera;        // the car camera on this object (found at creation)
    float defaultDistance = 0.0f;                       // metres, the camera's distance at start
    float maxOffset = 6.5f;                             // metres, the distance while boosting
    float lerpSpeed = 10.0f;                            // 1/s towards the wanted distance
    engine::Ref<pkg::VehicleController> carController;  // the car followed (found at start, or later)

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    pkg::VehicleController* LookUpCar();
    float nextSearch_ = 0.0f;  // unscaled time of the next scene-wide search while no car is known
};

REFLECT_OUT_OF_LINE(UpdateCameraDistanceDuringBoost, FIELD(m_RccCamera), FIELD(defaultDistance),
                    FIELD(maxOffset), FIELD(lerpSpeed), FIELD(carController))
