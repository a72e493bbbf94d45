// The humanoid enemies' animator: each of the flags "idle", "walk" and "shoot" plays its state, and "dead"
// wins over all of them and holds.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "game/combat/enemy_animator_controller.h"
#include "game/ui/ubex_constant_manager.h"
#include "support/test_support.h"

namespace {

// Takes a single animator through a list of flag settings, so each row starts from the state the
// previous one left. A fresh animator with no flag set must already be idle. Rows without death
// come first, because nothing here ever clears "dead" once it is set.
TEST(EnemyAnimatorController, TheFlagsPickTheStateAndDeathHolds) {
    engine::Engine engine;
    auto* animator = engine::GameObject::Create("Gangster")->AddComponent<engine::Animator>();
    animator->SetController(EnemyAnimatorController());
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, enemy_anim::kIdleState);
    struct Case {
        bool idle, walk, shoot, dead;
        const char* state;
    };
    // Idle is tried after shoot, so reaching it takes a real change of state and not just the
    // starting one.
    const Case cases[] = {
        {false, true, false, false, enemy_anim::kWalkState},
        {false, false, true, false, enemy_anim::kShootState},
        {true, false, false, false, enemy_anim::kIdleState},
        {false, false, true, true, enemy_anim::kDeadState},
        {false, true, false, true, enemy_anim::kDeadState},
        {true, false, false, false, enemy_anim::kDeadState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        animator->SetBool(UbexConstantManager::idle, c.idle);
        animator->SetBool(UbexConstantManager::walk, c.walk);
        animator->SetBool(UbexConstantManager::shoot, c.shoot);
        if (c.dead) animator->SetBool(UbexConstantManager::dead, true);
        // Half a second, 30 frames, leaves time for a change of state to finish before the name is
        // read.
        engine.RunFor(0.5f, 1.0f / 60.0f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, c.state);
    }
}

}  // namespace
