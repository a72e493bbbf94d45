// RobotModel: one robot of the static data: its raw dict, name and key, upgrade groups, bought flag and the
// upgrades bought for it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/data/plist.h"
#include "game/core/generic_upgrade_model.h"

class RobotModel {
public:
    std::string name;                                             // "name"
    std::string key;                                              // "key"
    std::vector<GenericUpgradeGroupModel> allUpgradeModelGroups;  // one per "Upgrades" entry
    std::vector<std::string> upgradesBought;                      // progress entry key followed by its value
    bool isCarBought = false;                                     // the robot's bought flag
    engine::PlistValue myHash;                                    // the robot's whole dict

    // Keeps the dict, takes "name" and "key" and builds the upgrade groups.
    void initWithDic(const engine::PlistValue& inputHash);
};

REFLECT_OUT_OF_LINE(RobotModel, FIELD(name), FIELD(key), FIELD(allUpgradeModelGroups), FIELD(upgradesBought),
                    FIELD(isCarBought))
