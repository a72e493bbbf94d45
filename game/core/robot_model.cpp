// Building a robot model from its static-data dict.
#include "game/core/robot_model.h"

// Fills a robot model from its dict, with empty text for a missing name or key; the key is read
// before the groups because it labels them.
void RobotModel::initWithDic(const engine::PlistValue& inputHash) {
    myHash = inputHash;
    const engine::PlistValue* nameValue = inputHash.find("name");
    const engine::PlistValue* keyValue = inputHash.find("key");
    name = nameValue ? nameValue->asString() : "";
    key = keyValue ? keyValue->asString() : "";
    allUpgradeModelGroups = GenericUpgradeGroupModel::GroupsOf(inputHash, "robot '" + key + "'");
}

REFLECT_DEFINE(RobotModel)
