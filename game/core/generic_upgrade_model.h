// GenericUpgradeModel and GenericUpgradeGroupModel: the upgrades of a car or robot as the static data lists
// them (kept with each catalogue entry; no screen buys or applies them yet), and the sign rule of their
// stats.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/data/plist.h"

class GenericUpgradeModel {
public:
    std::string upgradeName;                     // "name"
    std::string upgradeKey;                      // "uniqueName"
    std::string moneyCost;                       // "priceMoney", as text
    std::string goldCost;                        // "priceGold", as text
    std::map<std::string, float> upgradeValues;  // "stats": stat name -> signed amount

    // Fills the model from one upgrade dict; `owner` names the car or robot in error lines. A stat whose text
    // does not decode is logged and left out.
    void initWithDic(const engine::PlistValue& inputHash, std::string_view owner);

    // The stats' sign rule: the first character is the sign, "+" positive and anything else negative; the
    // rest is a decimal number ("+5" is 5, "-0.5" is -0.5). nullopt when the rest is not a number.
    static std::optional<float> DecodeStat(std::string_view text);
};

class GenericUpgradeGroupModel {
public:
    std::string groupName;                              // the "Upgrades" entry key
    std::vector<GenericUpgradeModel> allUpgradeModels;  // one per dict of the entry's array, in order

    // One group from an "Upgrades" entry (an array of upgrade dicts); entries that are not dicts are logged
    // and skipped.
    void initWithDic(const std::string& name, const engine::PlistValue& upgrades, std::string_view owner);

    // One group per entry of a car or robot dict's optional "Upgrades" dict, in the dict's order.
    static std::vector<GenericUpgradeGroupModel> GroupsOf(const engine::PlistValue& itemDict,
                                                          std::string_view owner);
};

REFLECT_OUT_OF_LINE(GenericUpgradeModel, FIELD(upgradeName), FIELD(upgradeKey), FIELD(moneyCost),
                    FIELD(goldCost), FIELD(upgradeValues))
REFLECT_OUT_OF_LINE(GenericUpgradeGroupModel, FIELD(groupName), FIELD(allUpgradeModels))
