// RotateAroundGun: the garage's gun turntable. It turns slowly on its own and faster as the player drags
// ("Mouse X"), and returns to its starting pose each time it is shown again.
#pragma once

#include "engine/core.h"

class RotateAroundGun : public engine::Component {
public:
    bool canRotate = true;                               // turning at all
    float speed = 50.0f;                                 // degrees per second per unit of "Mouse X"
    bool rotationInitilized = false;                     // the starting pose is recorded
    engine::Quaternion rotaion = engine::kQuatIdentity;  // the starting pose
    static constexpr float kIdleSpin = 20.0f;            // degrees per second always added

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void RotateSetting(bool val) { canRotate = val; }
};

REFLECT_OUT_OF_LINE(RotateAroundGun, FIELD(canRotate), FIELD(speed), FIELD(rotationInitilized),
                    FIELD(rotaion), OP(RotateSetting))
