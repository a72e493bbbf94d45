// Queries and purchase record of one car.
#include "game/core/car_model_controller.h"

#include "engine/core/debug.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

namespace {
float Rating(const engine::PlistValue& dict, const char* key) {
    const engine::PlistValue* value = dict.find(key);
    return value ? static_cast<float>(value->asInt(0)) : 0.0f;
}
}  // namespace

bool CarModelController::getIfBought() { return carModel.isCarBought; }

void CarModelController::buyThisCar() {
    carModel.isCarBought = true;
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Car '{}': no global game manager to record the purchase", carModel.carKey);
        return;
    }
    manager->gameStateController->buyThisItem(carModel.carKey);
}

int CarModelController::getPrice() {
    const engine::PlistValue* price = carModel.myHash.find("price");
    return price ? price->asInt(0) : 0;
}

CarSpecs CarModelController::getCarSpecsStruct() {
    carSpecs.engine = Rating(carModel.myHash, "speed");
    carSpecs.speed = Rating(carModel.myHash, "speed");
    carSpecs.grip = Rating(carModel.myHash, "grip");
    carSpecs.acceleration = Rating(carModel.myHash, "acceleration");
    return carSpecs;
}

REFLECT_DEFINE(CarModelController)
