// CarModel: one car or bike of the static data: its raw dict, name and key, upgrade groups, bought flag and
// the upgrades bought for it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/data/plist.h"
#include "game/core/generic_upgrade_model.h"

class CarModel {
public:
    std::string carName;                                          // "name"
    std::string carKey;                                           // "key"
    std::vector<GenericUpgradeGroupModel> allUpgradeModelGroups;  // one per "Upgrades" entry
    std::vector<std::string> upgradesBought;                      // progress entry key followed by its value
    bool isCarBought = false;
    engine::PlistValue myHash;  // the car's whole dict

    // Keeps the dict, takes "name" and "key" and builds the upgrade groups.
    void initWithDic(const engine::PlistValue& inputHash);
};

REFLECT_OUT_OF_LINE(CarModel, FIELD(carName), FIELD(carKey), FIELD(allUpgradeModelGroups),
                    FIELD(upgradesBought), FIELD(isCarBought))
