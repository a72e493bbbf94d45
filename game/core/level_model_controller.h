// LevelModelController: answers a level's figures from its static-data dict and records its unlock in the
// progress file.
#pragma once

#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "game/core/level_model.h"
#include "game/util/optional_ops.h"

class LevelModelController {
public:
    LevelModel model;

    // A new default model.
    void Init();

    int getLevelReward();                     // "levelReward"
    int getLevelCost();                       // "levelCost", decimal text
    int getAiNumber();                        // "levelAiNumber"
    int getMaxScore();                        // "levelScoreRequired"
    std::optional<std::string> getItemKey();  // "levelItemReq", none when absent
    std::string getKey();                     // levelKey
    std::string getSectionNumber();
    std::string getLevelName();  // "levelName"
    bool getIfUnlocked();
    // Sets the flag, then writes "true" under the key in "unlockedLevels" and saves.
    void unlockThisLevel();

    // "levelCost" as an integer; nullopt when the text is not a decimal integer.
    static std::optional<int> ParseCost(const engine::PlistValue& levelDict);
};

[[maybe_unused]] inline void ReflectType(engine::TypeBuilder<LevelModelController>& builder,
                                         LevelModelController*) {
    using Self = LevelModelController;
    builder.SetName("LevelModelController");
    builder.Add(FIELD(model), OP(getLevelReward), OP(getLevelCost), OP(getAiNumber), OP(getMaxScore),
                OP(getKey), OP(getSectionNumber), OP(getLevelName), OP(getIfUnlocked), OP(unlockThisLevel));
    AddOptionalOp(builder, "getItemKey", &Self::getItemKey);
}
REFLECT_DECLARE(LevelModelController)
