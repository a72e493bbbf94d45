// ResetAICarRotationIfTilted: puts a traffic car back on its wheels once it has lain on its side (rolled
// between 60 and 300 degrees) for 3 s in all: upright at its heading, 3 m higher. The tilted time is never
// cleared when the car rights itself, so separate tilts add up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {
class Rigidbody;
}

class ResetAICarRotationIfTilted : public engine::Component {
public:
    engine::Vector3 resettedRotation{0.0f};      // (0, heading at start, 0); not used afterwards
    float rotationOffset = 10;                   // not used
    engine::Ref<engine::Rigidbody> m_RigidBody;  // the car's body (found at start when empty)
    float resetTime = 0;                         // seconds spent tilted

    static constexpr float kResetAfter = 3.0f;  // seconds
    static constexpr float kLift = 3.0f;        // metres

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(ResetAICarRotationIfTilted, FIELD(resettedRotation), FIELD(rotationOffset),
                    FIELD(m_RigidBody), FIELD(resetTime))
