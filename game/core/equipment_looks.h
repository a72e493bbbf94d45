// The colours of the garage's robots and cars, by catalogue index: the main menu's show models and the
// game-play forms paint themselves from this one table, so the robot or car bought and equipped in the garage
// is the one the player drives.
#pragma once

#include <array>

#include "engine/math/types.h"

namespace equipment {

inline const std::array<engine::Color, 3> kRobotBodies{
    engine::Color(0.2f, 0.45f, 0.92f, 1.0f),  // 0: the starting robot, blue
    engine::Color(1.0f, 0.76f, 0.15f, 1.0f),  // 1: yellow
    engine::Color(0.9f, 0.22f, 0.2f, 1.0f)};  // 2: red
inline const std::array<engine::Color, 3> kCarPaints{
    engine::Color(1.0f, 0.78f, 0.12f, 1.0f),   // 0: the starting car, yellow
    engine::Color(0.88f, 0.16f, 0.16f, 1.0f),  // 1: red
    engine::Color(0.18f, 0.4f, 0.95f, 1.0f)};  // 2: blue

}  // namespace equipment
