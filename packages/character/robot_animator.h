// The robot's animator controller: the parameters CharacterInput drives and the states and parameters the
// game's traversal code asks the robot's animator for (rope flight, drag, web throw, climbing, roll, stab),
// so a robot built with it plays every move without missing-name warnings. Scene builders give it to the
// robot's Animator; the procedural rig poses itself from the state names.
//
// Base Layer states: Idle (default), Walk, Run, Jump, Fall, WeakPunch, StrongPunch, RopeFlyingStart,
// RopeFlying, RopeDrag, ThrowRopeHere (sends the "ThrowRopeHere" message at its release, half way),
// FreeClimb, WebFly, Roll, Stabbing, Die.
#pragma once

#include <string>

#include "engine/anim/animator_controller.h"

namespace pkg {

engine::AnimatorControllerPtr MakeRobotAnimatorController(const std::string& name = "Robot");

}  // namespace pkg
