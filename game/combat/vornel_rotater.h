// Vornel_Rotater: spins its object every frame by a fixed step of degrees about each axis (per frame, not
// per second) until it touches, by trigger or collision, an object tagged "Finish"; then it stops for good.
#pragma once

#include "engine/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

class Vornel_Rotater : public engine::Component {
public:
    float xspeed = 1.0f, yspeed = 0.0f, zspeed = 0.0f;                       // factors of the steps below
    float xRotate_speed = 5.0f, yRotate_speed = 5.0f, zRotate_speed = 5.0f;  // degrees per frame
    bool Stop_Rotation = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override { Touched(*other.gameObject()); }
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Touched(const engine::GameObject& other);
};

REFLECT_OUT_OF_LINE(Vornel_Rotater, FIELD(xspeed), FIELD(yspeed), FIELD(zspeed), FIELD(xRotate_speed),
                    FIELD(yRotate_speed), FIELD(zRotate_speed), FIELD(Stop_Rotation))
