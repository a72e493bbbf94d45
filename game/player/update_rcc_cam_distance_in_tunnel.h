// UpdateRCCCamDistanceInTunnel: remembers the car camera's distance and height at start, for a tunnel that
// pulls the camera in and has to put it back.
#pragma once

#include "engine/core.h"

namespace pkg {
class VehicleCamera;
}

class UpdateRCCCamDistanceInTunnel : public engine::Component {
public:
    engine::Ref<pkg::VehicleCamera> rccCamera;  // the car camera (this object's when empty)
    float defaultDistance = 0.0f;               // metres, the camera's distance at start
    float defaultHeight = 0.0f;                 // metres, its height at start

    void Start() override;
};

REFLECT_OUT_OF_LINE(UpdateRCCCamDistanceInTunnel, FIELD(rccCamera), FIELD(defaultDistance),
                    FIELD(defaultHeight))
