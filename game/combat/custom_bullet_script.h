// CustomBulletScript: the visible bullet an enemy fires along its hit line. The damage itself is dealt by
// the shooter's line trace; the bullet only flies at its target and is gone on arrival (within 1.5 m) or
// 0.8 s after it was made, whichever comes first.
#pragma once

#include <string>

#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "packages/character/hit_record.h"

class CustomBulletScript : public engine::Component {
public:
    int damage = 10;
    std::string TagToDetect;                 // not used
    engine::Ref<engine::GameObject> target;  // what it flies at
    bool guidedBulllet = false;              // not used
    float speed = 60.0f;                     // m/s, set per template
    engine::Ref<engine::Rigidbody> rb;       // not used
    int force = 0;                           // not used
    pkg::HitRecord damageReciever;           // sender (attacker) and value, filled at start

    static constexpr float kLifetime = 0.8f;  // seconds
    static constexpr float kArrival = 1.5f;   // metres

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(CustomBulletScript, FIELD(damage), FIELD(TagToDetect), FIELD(target),
                    FIELD(guidedBulllet), FIELD(speed), FIELD(rb), FIELD(force), FIELD(damageReciever))
