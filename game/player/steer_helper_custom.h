// SteerHelperCustom: keeps an airborne vehicle from tumbling. Each physics step a ray looks for ground within
// rayHeight below the vehicle; without ground the body's rotation is frozen. A grace routine counts the
// seconds of one airborne spell and, after Threshold of them, reports the vehicle as grounded once.
#pragma once

#include "engine/core.h"

namespace engine {
class Rigidbody;
}

class SteerHelperCustom : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;   // the vehicle body (found at start)
    bool onGround = true;                // ground within rayHeight at the last physics step
    int Threshold = 5;                   // seconds of grace in one airborne spell
    float rayHeight = 10.0f;             // metres the ground ray reaches below the vehicle
    engine::RoutineHandle GroundHelper;  // the grace routine of this airborne spell (kept until ground)

    void Start() override;
    void FixedUpdate() override;

    bool GetGrounded() const { return onGround; }

private:
    engine::Routine GroundGrace();
    bool graceStarted_ = false;  // a grace routine was started since the last ground hit
};

REFLECT_OUT_OF_LINE(SteerHelperCustom, FIELD(rb), FIELD(onGround), FIELD(Threshold), FIELD(rayHeight),
                    PROP_RO(GroundHelper, [](Self& s) { return static_cast<bool>(s.GroundHelper); }),
                    OP(GetGrounded))
