// PlayerTracker: keeps a camera target on the character, or on the vehicle the character drives. The
// character is the robot's motor from the character package; the vehicle is a node set by whoever seats the
// character (empty or hidden while on foot).
#pragma once

#include "engine/core.h"

namespace pkg {
class CharacterMotor;
}

class PlayerTracker : public engine::Component {
public:
    engine::Ref<engine::Transform> camTarget;           // the node the camera follows
    engine::Ref<pkg::CharacterMotor> playerController;  // the character (found at start when empty)
    engine::Ref<engine::Transform> vehicle;             // the vehicle the character sits in, if any

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(PlayerTracker, FIELD(camTarget), FIELD(playerController), FIELD(vehicle))
