// The player's five forms in a game-play scene: the robot on foot, the bike, the car, the flying car and the
// tank at the city's player start, each with its camera rig and on-screen controls, the minimap marker and
// the player manager that switches between them. Also the robot's assembly, shared with the sandbox.
#pragma once

#include "engine/math/types.h"
#include "packages/character/character_setup.h"

namespace scenes {

// A robot character with its animator and drawn rig at `at`, facing `yaw` degrees.
pkg::CharacterParts BuildRobotCharacter(const pkg::CharacterDef& def, const engine::Vector3& at, float yaw);

namespace gameplay {

struct Parts;

// The form keys and buttons: each transform control carries one of these input names.
inline constexpr const char* kToRobot = "FormRobot";
inline constexpr const char* kToBike = "FormBike";
inline constexpr const char* kToCar = "FormCar";
inline constexpr const char* kToFlyingCar = "FormFlyingCar";
inline constexpr const char* kToTank = "FormTank";
inline constexpr const char* kNextForm = "NextForm";

// The forms, their camera rigs and HUD controls, the marker and the PlayerManager (parts.player).
void BuildPlayer(Parts& parts);

}  // namespace gameplay
}  // namespace scenes
