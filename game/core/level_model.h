// LevelModel: one arena of the static data: its section and level keys, its unlocked flag, and its raw dict,
// from which the controller reads price, reward and the other figures on demand.
#pragma once

#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "engine/data/plist.h"

class LevelModel {
public:
    std::string sectionNumber = "0";
    std::string levelNumber = "0";
    std::string levelName;                    // not filled; the name is read from the dict
    std::string levelKey = "0-0";             // sectionNumber + "-" + levelNumber
    bool isUnlocked = false;                  // loaded from the progress tree's "unlockedLevels"
    int levelMoneyReward = 0;                 // not filled
    int levelAiNumber = 0;                    // not filled
    int levelScoreRequired = 0;               // not filled
    int levelCost = 0;                        // not filled
    std::optional<std::string> levelItemReq;  // not filled
    engine::PlistValue hashtable;             // the level's dict from the static data (null until set)

    // Keeps the three values; levelKey becomes section + "-" + level.
    void initWithDic(const std::string& section, const std::string& level,
                     const engine::PlistValue& inputHash);
};

REFLECT_OUT_OF_LINE(LevelModel, FIELD(sectionNumber), FIELD(levelNumber), FIELD(levelName), FIELD(levelKey),
                    FIELD(isUnlocked), FIELD(levelMoneyReward), FIELD(levelAiNumber),
                    FIELD(levelScoreRequired), FIELD(levelCost))
