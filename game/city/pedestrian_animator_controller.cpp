// The pedestrians' state machine: locomotion by speed, surrender, and three ways to die.
#include "game/city/pedestrian_animator_controller.h"

engine::AnimatorControllerPtr PedestrianAnimatorController() {
    using namespace pedestrian_anim;
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Pedestrian");
        c->AddFloat(kSpeed).AddBool(kSurrender).AddTrigger(kDie).AddTrigger(kSpecialKill).AddTrigger(kDead);
        auto& base = c->AddLayer("Base Layer");
        auto& idle = base.AddState("Idle", 2.4f);
        auto& walk = base.AddState("Walk", 1.1f);
        auto& run = base.AddState("Run", 0.7f);
        auto& surrender = base.AddState("Surrender", 1.5f, false);
        base.AddState("NPCDie", 1.2f, false);
        base.AddState("SpecialDie", 1.4f, false);
        base.AddState("Die", 1.2f, false);
        // Standing, walking or running people surrender (checked before the locomotion changes); the pose
        // holds until it is released. The dead never leave their death.
        for (engine::AnimatorState* s : {&idle, &walk, &run}) s->AddTransition("Surrender").If(kSurrender);
        surrender.AddTransition("Idle").IfNot(kSurrender).Duration(0.3f);
        idle.AddTransition("Walk").Greater(kSpeed, 0.15f).Duration(0.2f);
        walk.AddTransition("Idle").Less(kSpeed, 0.1f).Duration(0.25f);
        walk.AddTransition("Run").Greater(kSpeed, kRunSpeed).Duration(0.2f);
        run.AddTransition("Walk").Less(kSpeed, kRunSpeed - 0.3f).Duration(0.25f);
        base.AddAnyStateTransition("NPCDie").If(kDie).Duration(0.1f);
        base.AddAnyStateTransition("SpecialDie").If(kSpecialKill).Duration(0.1f);
        base.AddAnyStateTransition("Die").If(kDead).Duration(0.1f);
        return c;
    }();
    return controller;
}
