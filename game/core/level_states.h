// The level flow's enumerations: the state panels the UI manager switches between, why a level failed, and
// who the player harmed (the violence event's argument). Shared by the in-level game manager, the UI manager
// and every part of the game that reports to them.
#pragma once

#include "engine/core/reflection.h"

// The state panel to show. `gamePlay` and `resume` both show the game-play HUD; `levelComplete` shows the
// result panel, which presents a win or a failure by the manager's failed flag.
enum class UIState {
    pause = 0,
    gamePlay = 1,
    levelComplete = 2,
    levelFail = 3,
    rewardedVideo = 4,
    resume = 5,
    rateUS = 6
};
REFLECT_ENUM(UIState, pause, gamePlay, levelComplete, levelFail, rewardedVideo, resume, rateUS)

// timeUp: the level timer ran out; healthDown: the player died or fell into water; carReach: never raised.
enum class LevelFailReason { timeUp = 0, healthDown = 1, carReach = 2 };
REFLECT_ENUM(LevelFailReason, timeUp, healthDown, carReach)

enum class VictimType { TRAFFICCAR = 0, CIVILIAN = 1, COP = 2 };
REFLECT_ENUM(VictimType, TRAFFICCAR, CIVILIAN, COP)
