// "Sandbox.Physics": the physics, navigation and traffic demonstration scene (falling props, a wheeled car
// driving a loop, walkers crossing a plaza round obstacles, traffic through a signalled junction).
#pragma once

namespace scenes {

// Registers "Sandbox.Physics" (outside the build order).
void RegisterSandboxPhysicsScene();

}  // namespace scenes
