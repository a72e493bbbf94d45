// The animation module: animators with their controllers and state behaviours, the legacy clip player,
// procedural character rigs, and the animation update that advances them after Update each frame.
#pragma once

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/rig.h"
#include "engine/anim/state_machine_behaviour.h"

namespace engine {

class Engine;

// Adds the animation update to the engine (idempotent). Animators and Animation components call it when
// they wake, so an engine needs no set-up for animation.
void InstallAnim(Engine& engine);

}  // namespace engine
