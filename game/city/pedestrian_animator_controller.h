// The pedestrians' animator controller: idle, walk and run by the float "Speed" (m/s), the surrender pose on
// the bool "isSur", and the deaths on the triggers "NPCDie", "SpecialKill" and "isDead". One controller is
// shared by every pedestrian; the procedural rig draws each state by its name.
#pragma once

#include "engine/anim/animator_controller.h"

// Parameters and states the city's pedestrian code drives.
namespace pedestrian_anim {
inline constexpr const char* kSpeed = "Speed";              // float, m/s along the ground
inline constexpr const char* kSurrender = "isSur";          // bool
inline constexpr const char* kDie = "NPCDie";               // trigger: an ordinary death
inline constexpr const char* kSpecialKill = "SpecialKill";  // trigger: the special death (the web)
inline constexpr const char* kDead = "isDead";              // trigger: a civilian's death
inline constexpr float kRunSpeed = 2.6f;                    // m/s from which the walk becomes a run
}  // namespace pedestrian_anim

// The shared controller (made on first use).
engine::AnimatorControllerPtr PedestrianAnimatorController();
