// The robot's traversal moves in "GamePlay": the rope (drawn from the right hand), wall climbing with its two
// sensors, the web throw and its projectile, and their HUD controls on the robot's HUD: the live and dimmed
// "Rope" buttons, the "Web" button, the drop button shown while climbing and the crosshair at the screen
// centre. The four form buttons are gathered under one object, the moves' transform button.
#pragma once

namespace scenes::gameplay {

struct Parts;

// Adds the moves to the robot that BuildPlayer made (parts.player).
void BuildTraversal(Parts& parts);

}  // namespace scenes::gameplay
