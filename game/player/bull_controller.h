// BullController: the bull of the side scene, ridden with the on-screen joystick. Each physics step it reads
// the joystick, walks with the motor unless an attack plays, and updates its animator; the attack button
// stops it and plays "Action".
#pragma once

#include "game/player/moter_behaviour.h"

class BullController : public AnimBehaviour {
public:
    engine::Ref<engine::Transform> raypoint;  // scene set-up, not read
    float Health = 100.0f;                    // health points left
    engine::Ref<engine::GameObject> die;      // scene set-up, not read
    engine::Ref<engine::GameObject> Attack;   // scene set-up, not read
    engine::Ref<engine::GameObject> hurt;     // not used
    float maxhealth = 0.0f;                   // Health at start
    bool IsDead = false;                      // damage is ignored once set
    engine::Ref<engine::Collider> col2;       // not used

    void Start() override;
    void FixedUpdate() override;

    void AttackBullBtn();         // the attack button: stop and play "Action"
    void Die();                   // plays "Death"
    void TakeDamage(int damage);  // Health -= damage while alive
    void Death() {}               // nothing
    void Kill() {}                // nothing
};

REFLECT_OUT_OF_LINE(BullController, BASE(AnimBehaviour), FIELD(raypoint), FIELD(Health), FIELD(die),
                    FIELD(Attack), FIELD(hurt), FIELD(maxhealth), FIELD(IsDead), FIELD(col2),
                    OP(AttackBullBtn), OP(Die), OP(TakeDamage), OP(Death), OP(Kill))
