// ThirdPersonHealth: the health of a character of the third-person controller (the web hero, pedestrians).
// The same hits, single death and revival as CharacterHealth, plus what a death does to the character: its
// controller stops, its animator's "Dead" flag goes up, and the object may be removed a while later.
#pragma once

#include "engine/core.h"
#include "packages/character/character_health.h"

namespace pkg {

class ThirdPersonHealth : public CharacterHealth {
public:
    bool destroyOnDeath = false;  // remove the object after destroyDelay
    float destroyDelay = 10.0f;   // s of game time
    bool stopOnDeath = true;      // the controller and the motor stop at death (and start again on revival)

protected:
    void Died(const HitRecord& hit) override;
    void Revived() override;
};
REFLECT_OUT_OF_LINE(ThirdPersonHealth, BASE(CharacterHealth), FIELD(destroyOnDeath), FIELD(destroyDelay),
                    FIELD(stopOnDeath))

}  // namespace pkg
