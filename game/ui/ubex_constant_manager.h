// UbexConstantManager: string constants shared across the game: the humanoid enemy's animator parameter
// names and the names of the in-level state panels.
#pragma once

#include <string>

#include "engine/core/reflection.h"

class UbexConstantManager {
public:
    // ---- animator parameters of the humanoid enemy
    static inline const std::string idle = "idle";
    static inline const std::string walk = "walk";
    static inline const std::string shoot = "shoot";
    static inline const std::string dead = "dead";
    // ---- panel names
    static inline const std::string gamePlay = "GamePlay";
    static inline const std::string pause = "Pause";
    static inline const std::string levelFail = "LevelFail";
    static inline const std::string levelComplete = "LevelComplete";
    static inline const std::string rewardedVideoPanel = "RewardedVideo";
    static inline const std::string objectivePanel = "ObjectivePanel";
};

REFLECT(UbexConstantManager, STATIC_FIELD(idle), STATIC_FIELD(walk), STATIC_FIELD(shoot), STATIC_FIELD(dead),
        STATIC_FIELD(gamePlay), STATIC_FIELD(pause), STATIC_FIELD(levelFail), STATIC_FIELD(levelComplete),
        STATIC_FIELD(rewardedVideoPanel), STATIC_FIELD(objectivePanel))
