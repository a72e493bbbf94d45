// States, parameters and transitions of the robot's animator controller.
#include "packages/character/robot_animator.h"

namespace pkg {

// Builds the whole state graph in code: parameters first, then states, then the transitions that
// link them by name. Locomotion follows Speed and Grounded, while actions cut in from any state
// through a trigger or a bool. Names must match exactly between the parameter, state and
// transition calls, and with the code that drives the animator.
engine::AnimatorControllerPtr MakeRobotAnimatorController(const std::string& name) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    // Driven by CharacterInput.
    c->AddFloat("Speed")
        .AddFloat("VerticalSpeed")
        .AddBool("Grounded", true)
        .AddBool("Sprint")
        .AddBool("FistMode", true);
    c->AddBool("CustomAction").AddBool("Dead").AddTrigger("Jump").AddTrigger("Land").AddTrigger("WeakPunch");
    c->AddTrigger("StrongPunch");
    // Asked for by the rope, the web, climbing and the tutorials.
    c->AddBool("RopeFlying").AddBool("Fly").AddBool("Web").AddBool("Climbing").AddBool("IsFalling");
    c->AddTrigger("RopeFlyingStart").AddTrigger("RopeDragStart").AddTrigger("ThrowRopeHere");
    c->AddTrigger("isClimbingEnd").AddFloat("ForwardClimbing").AddFloat("StrafeDir");

    auto& base = c->AddLayer("Base Layer");
    base.AddState("Idle", 2.0f);
    base.AddState("Walk", 1.0f);
    base.AddState("Run", 0.66f);
    base.AddState("Jump", 0.45f, false);
    base.AddState("Fall", 1.0f);
    // The lengths of both punches, 0.35 and 0.6, equal the motor's default weakAttackTime and
    // strongAttackTime; change them together or the pose and the attack drift apart.
    base.AddState("WeakPunch", 0.35f, false);
    base.AddState("StrongPunch", 0.6f, false);
    // No transition below leads into RopeFlyingStart, RopeDrag, FreeClimb, Roll or Stabbing, so
    // they have to be requested by state name.
    base.AddState("RopeFlyingStart", 0.4f, false);
    base.AddState("RopeFlying", 1.2f);
    base.AddState("RopeDrag", 0.5f, false);
    base.AddState("ThrowRopeHere", 0.8f, false).AddEvent("ThrowRopeHere", 0.5f);
    base.AddState("FreeClimb", 1.0f);
    base.AddState("WebFly", 1.2f);
    base.AddState("Roll", 0.7f, false);
    base.AddState("Stabbing", 0.6f, false);
    base.AddState("Die", 1.2f, false);

    // Locomotion: walking from 0.2 m/s, running from 4.5 m/s, falling once off the ground.
    for (const char* s : {"Idle", "Walk", "Run"})
        base.FindState(s)->AddTransition("Fall").IfNot("Grounded").Duration(0.15f);
    // Run is listed ahead of Walk because at speed 5 both conditions hold.
    base.FindState("Idle")->AddTransition("Run").Greater("Speed", 4.5f).Duration(0.2f);
    base.FindState("Idle")->AddTransition("Walk").Greater("Speed", 0.2f).Duration(0.2f);
    base.FindState("Walk")->AddTransition("Idle").Less("Speed", 0.2f).Duration(0.2f);
    base.FindState("Walk")->AddTransition("Run").Greater("Speed", 4.5f).Duration(0.2f);
    // Run has no direct way to Idle: a sudden stop passes through Walk first.
    base.FindState("Run")->AddTransition("Walk").Less("Speed", 4.5f).Duration(0.2f);
    // The exit time holds the jump to its end even after an early touch-down; Grounded then picks
    // between Fall and Idle.
    base.FindState("Jump")->AddTransition("Fall").ExitTime(1.0f).IfNot("Grounded").Duration(0.1f);
    base.FindState("Jump")->AddTransition("Idle").ExitTime(1.0f).If("Grounded").Duration(0.1f);
    base.FindState("Fall")->AddTransition("Idle").If("Grounded").Duration(0.1f);
    // One-off moves go back to Idle at their end (and on to Fall from there when airborne).
    for (const char* s : {"WeakPunch", "StrongPunch", "RopeDrag", "ThrowRopeHere", "Roll", "Stabbing"})
        base.FindState(s)->AddTransition("Idle").ExitTime(1.0f).Duration(0.15f);
    base.FindState("RopeFlyingStart")->AddTransition("RopeFlying").If("RopeFlying").Duration(0.1f);
    // Leaves on the opposite of the condition that enters it, so the any-state transition cannot
    // pull it straight back. WebFly and Die pair up in the same way.
    base.FindState("RopeFlying")->AddTransition("Idle").IfNot("RopeFlying").Duration(0.3f);
    base.FindState("FreeClimb")->AddTransition("Idle").If("isClimbingEnd").Duration(0.2f);
    base.FindState("WebFly")->AddTransition("Idle").IfNot("Fly").Duration(0.3f);
    base.FindState("Die")->AddTransition("Idle").IfNot("Dead").Duration(0.4f);

    base.AddAnyStateTransition("Die").If("Dead").Duration(0.1f);
    base.AddAnyStateTransition("RopeFlying").If("RopeFlying").Duration(0.2f);
    base.AddAnyStateTransition("WebFly").If("Fly").Duration(0.2f);
    base.AddAnyStateTransition("ThrowRopeHere").If("ThrowRopeHere").Duration(0.1f);
    base.AddAnyStateTransition("Jump").If("Jump").Duration(0.05f);
    base.AddAnyStateTransition("WeakPunch").If("WeakPunch").Duration(0.05f);
    base.AddAnyStateTransition("StrongPunch").If("StrongPunch").Duration(0.05f);
    return c;
}

}  // namespace pkg
