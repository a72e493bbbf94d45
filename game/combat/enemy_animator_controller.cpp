// The humanoid enemies' state machine: Any State transitions on the four flags, the death first.
#include "game/combat/enemy_animator_controller.h"

#include "game/ui/ubex_constant_manager.h"

engine::AnimatorControllerPtr EnemyAnimatorController() {
    using namespace enemy_anim;
    static const engine::AnimatorControllerPtr controller = [] {
        const std::string& idle = UbexConstantManager::idle;
        const std::string& walk = UbexConstantManager::walk;
        const std::string& shoot = UbexConstantManager::shoot;
        const std::string& dead = UbexConstantManager::dead;
        auto c = std::make_shared<engine::AnimatorController>("HumanoidEnemy");
        c->AddBool(idle).AddBool(walk).AddBool(shoot).AddBool(dead);
        auto& base = c->AddLayer("Base Layer");
        base.AddState(kIdleState, 2.2f);
        base.AddState(kWalkState, 1.0f);
        base.AddState(kShootState, 1.0f);
        base.AddState(kDeadState, 1.3f, false);
        // Checked in order, never restarting the state already playing: a dead enemy stays dead whatever
        // else is set; the living follow whichever flag is up.
        base.AddAnyStateTransition(kDeadState).If(dead).Duration(0.1f);
        base.AddAnyStateTransition(kShootState).If(shoot).IfNot(dead).Duration(0.15f);
        base.AddAnyStateTransition(kWalkState).If(walk).IfNot(dead).IfNot(shoot).Duration(0.2f);
        base.AddAnyStateTransition(kIdleState).If(idle).IfNot(dead).IfNot(walk).IfNot(shoot).Duration(0.25f);
        return c;
    }();
    return controller;
}
