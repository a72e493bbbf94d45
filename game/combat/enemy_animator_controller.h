// The humanoid enemies' animator controller (gangsters and policemen on foot): the bool parameters "idle",
// "walk", "shoot" and "dead" (the names UbexConstantManager keeps) pick the states Idle, Walk, Shoot and
// Dead. The enemy sets one of the first three at a time; "dead" wins over them and holds. One controller is
// shared by every enemy; the procedural rig draws each state by its name.
#pragma once

#include "engine/anim/animator_controller.h"

namespace enemy_anim {
inline constexpr const char* kIdleState = "Idle";
inline constexpr const char* kWalkState = "Walk";
inline constexpr const char* kShootState = "Shoot";  // aiming and firing, a loop of one shot cycle
inline constexpr const char* kDeadState = "Dead";
}  // namespace enemy_anim

// The shared controller (made on first use).
engine::AnimatorControllerPtr EnemyAnimatorController();
