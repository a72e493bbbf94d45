// MeleeWeapon: a hand-held melee weapon (bat, blade, fists). Describes one strike: its damage, how far in
// front of its wielder it reaches, how wide it sweeps and how long a swing lasts. The MeleeManager swings it.
#pragma once

#include "engine/core.h"
#include "packages/character/hit_record.h"

namespace pkg {

class MeleeWeapon : public engine::Component {
public:
    float damage = 10.0f;     // per target per swing
    float reach = 1.2f;       // metres from the chest to the centre of the struck volume
    float radius = 0.8f;      // metres
    float attackTime = 0.5f;  // s a swing lasts; no new swing starts meanwhile
    float hitDelay = 0.15f;   // s from the start of the swing to the strike
    float push = 0.0f;        // m/s given to struck bodies, away from the wielder
    int hitLayers = engine::LayerMask::kDefaultRaycastLayers;
};
REFLECT(MeleeWeapon, FIELD(damage), FIELD(reach), FIELD(radius), FIELD(attackTime), FIELD(hitDelay),
        FIELD(push), FIELD(hitLayers))

}  // namespace pkg
