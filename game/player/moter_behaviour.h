// MoterBehaviour and AnimBehaviour: the joystick-driven four-legged walker of a side scene (the bull). The
// motor turns the body about the vertical and eases its horizontal velocity towards forward × input; it
// never walks backwards, and turning hard on the spot nudges it forwards. AnimBehaviour adds the animator
// side: "Speed" while moving, and the "Action" trigger while an attack plays.
#pragma once

#include "engine/core.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class MoterBehaviour : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // found by Init (this object or a child)
    engine::Ref<engine::Rigidbody> _body;    // found by Init
    engine::Ref<engine::Collider> Collider;  // found by Init (registered as "_Collider")
    float speed = 5.0f;                      // m/s at full forward input (0 or less counts as 1)
    float turnSpeed = 30.0f;                 // turn factor: degrees per second = input.x × 100 × turnSpeed
    engine::Vector2 input{0.0f};             // x turn (-1..1, positive right), y forward (-1..1)

    // Finds the animator, the body and the collider.
    void Init();
    // One physics step of the motor: the turn, then the speed control.
    void Move();

    static constexpr float kTurnScale = 100.0f;    // turnSpeed's unit
    static constexpr float kVelocityEase = 20.0f;  // 1/s the velocity follows the wanted one
};

class AnimBehaviour : public MoterBehaviour {
public:
    bool IsAction = false;  // an attack is playing: the motor rests and the body stands

    // The animator after the input: "Speed" 1 while moving, else 0 at playback speed 1; "Action" fires and
    // the body stops while IsAction.
    void UpdateAnimation();
};

REFLECT_OUT_OF_LINE(MoterBehaviour, FIELD(animator), FIELD(_body), FIELD_NAMED("_Collider", Collider),
                    FIELD(speed), FIELD(turnSpeed), FIELD(input), OP(Init), OP(Move))
REFLECT_OUT_OF_LINE(AnimBehaviour, BASE(MoterBehaviour), FIELD(IsAction), OP(UpdateAnimation))
