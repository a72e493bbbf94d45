// MeleeHitBox: the marker on the trigger volume a punch sweeps in front of its attacker. The volume is live
// only during a strike, so whatever listens for trigger contacts (a pedestrian that surrenders when punched
// at) can tell a punch from any other trigger by this component and read who threw it and how hard.
#pragma once

#include "engine/core.h"
#include "packages/character/character_motor.h"

namespace pkg {

class MeleeHitBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> owner;  // the attacker
    MeleeStrength strength = MeleeStrength::Weak;
    float damage = 0.0f;  // of the strike under way
};
REFLECT(MeleeHitBox, FIELD(owner), FIELD(strength), FIELD(damage))

}  // namespace pkg
