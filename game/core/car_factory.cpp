// The car and bike catalogue.
#include "game/core/car_factory.h"

#include <charconv>
#include <iterator>

#include "engine/core/debug.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"

namespace {
int CurrentCoins() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    return manager ? manager->gameStateController->getCurrentCoins() : 0;
}
}  // namespace

int CatalogueIndexOfKey(const std::string& key) {
    const size_t underscore = key.find('_');
    const std::string digits = underscore == std::string::npos ? key : key.substr(underscore + 1);
    int index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        engine::Debug::LogError("Catalogue key '{}' has no decimal index after its first '_'", key);
        return -1;
    }
    return index;
}

void CarFactory::Init() { allCarModelControllers.clear(); }

bool CarFactory::addCarModelController(const std::string& key, const CarModelController& controller) {
    if (!allCarModelControllers.emplace(key, controller).second) {
        engine::Debug::LogError("Car catalogue: duplicate car key '{}'; the later entry is skipped", key);
        return false;
    }
    return true;
}

CarModelController* CarFactory::getCarModelByIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= allCarModelControllers.size()) return nullptr;
    return &std::next(allCarModelControllers.begin(), index)->second;
}

int CarFactory::getIndex(const std::string& key) { return CatalogueIndexOfKey(key); }

CarModelController* CarFactory::getCarModelControllerForKey(const std::string& key) {
    auto it = allCarModelControllers.find(key);
    return it == allCarModelControllers.end() ? nullptr : &it->second;
}

bool CarFactory::getIfCarIsBought(const std::string& carKey) {
    CarModelController* car = getCarModelControllerForKey(carKey);
    return car && car->getIfBought();
}

void CarFactory::buyThisCar(const std::string& carKey) {
    if (CarModelController* car = getCarModelControllerForKey(carKey)) car->buyThisCar();
}

bool CarFactory::isTereAnyThingToBuy() {
    for (auto& [key, car] : allCarModelControllers)
        if (!car.getIfBought()) return true;
    return false;
}

std::optional<std::string> CarFactory::isThereACarThatCanBeBought(bool returnKey) {
    const int coins = CurrentCoins();
    for (auto& [key, car] : allCarModelControllers)
        if (!car.getIfBought() && car.getPrice() <= coins)
            return returnKey ? car.carModel.carKey : car.carModel.carName;
    return std::nullopt;
}

CarModelController* CarFactory::getNextLockedCar() {
    const int coins = CurrentCoins();
    for (auto& [key, car] : allCarModelControllers)
        if (!car.getIfBought() && car.getPrice() >= coins) return &car;
    return nullptr;
}

REFLECT_DEFINE(CarFactory)
