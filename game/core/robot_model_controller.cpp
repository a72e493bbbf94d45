// Queries and purchase record of one robot.
#include "game/core/robot_model_controller.h"

#include "engine/core/debug.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

namespace {
// Answers price and rating queries from the robot's raw dict on each call, with 0 for a missing
// entry, and records a purchase twice: as a flag in the model and as a key handed to the game
// state controller.
float Rating(const engine::PlistValue& dict, const char* key) {
    const engine::PlistValue* value = dict.find(key);
    return value ? static_cast<float>(value->asInt(0)) : 0.0f;
}
}  // namespace

bool RobotModelController::getIfBought() { return robotModel.isCarBought; }

void RobotModelController::buyThisRobot() {
    // The flag is set before the manager is looked up, so without a manager the robot still counts
    // as bought in memory.
    robotModel.isCarBought = true;
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Robot '{}': no global game manager to record the purchase", robotModel.key);
        return;
    }
    manager->gameStateController->buyThisItem(robotModel.key);
}

int RobotModelController::getPrice() {
    const engine::PlistValue* price = robotModel.myHash.find("price");
    return price ? price->asInt(0) : 0;
}

RobotSpecs RobotModelController::getRobotSpecsStruct() {
    // Each call refreshes the stored ratings and returns a copy, so changing the result does not
    // touch the field.
    robotSpecs.energy = Rating(robotModel.myHash, "energy");
    robotSpecs.ammo = Rating(robotModel.myHash, "ammo");
    robotSpecs.fireRate = Rating(robotModel.myHash, "fireRate");
    robotSpecs.speed = Rating(robotModel.myHash, "speed");
    return robotSpecs;
}

REFLECT_DEFINE(RobotModelController)
