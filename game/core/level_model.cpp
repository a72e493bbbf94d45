// Building a level model from its static-data dict.
#include "game/core/level_model.h"

void LevelModel::initWithDic(const std::string& section, const std::string& level,
                             const engine::PlistValue& inputHash) {
    sectionNumber = section;
    levelNumber = level;
    hashtable = inputHash;
    levelKey = section + "-" + level;
}

REFLECT_DEFINE(LevelModel)
