// CurrentMode: the game mode stored under "SelectedMode". The stored value 2 is the tank mode, which has no
// enumerator: a level then starts with the hero as the tank and without phone-call quests.
#pragma once

#include "engine/core/reflection.h"

enum class CurrentMode { CAREER = 0, OPENWORLD = 1 };
REFLECT_ENUM(CurrentMode, CAREER, OPENWORLD)

// The stored mode value of the tank mode.
inline constexpr int kTankModeValue = 2;
