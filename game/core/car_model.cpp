// Building a car model from its static-data dict.
#include "game/core/car_model.h"

void CarModel::initWithDic(const engine::PlistValue& inputHash) {
    myHash = inputHash;
    const engine::PlistValue* name = inputHash.find("name");
    const engine::PlistValue* key = inputHash.find("key");
    carName = name ? name->asString() : "";
    carKey = key ? key->asString() : "";
    allUpgradeModelGroups = GenericUpgradeGroupModel::GroupsOf(inputHash, "car '" + carKey + "'");
}

REFLECT_DEFINE(CarModel)
