// "Sandbox.Characters": the player's five forms on a test ground: the robot on foot and the car, bike, flying
// car and tank, each drivable with keyboard, mouse or a game controller, among ramps, obstacles and targets.
#pragma once

namespace scenes {

// Registers "Sandbox.Characters" (outside the build order).
void RegisterSandboxCharactersScene();

}  // namespace scenes
