// RootMotionOff: a state behaviour that switches its animator's root motion off while the state plays (so a
// state that should stay in place does not drift) and back on when it is left.
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/reflection.h"

class RootMotionOff : public engine::StateMachineBehaviour {
public:
    float ColliderTestTime = 0.0f;  // not used

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.applyRootMotion = false;
    }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.applyRootMotion = true;
    }
};

REFLECT_OUT_OF_LINE(RootMotionOff, FIELD(ColliderTestTime))
