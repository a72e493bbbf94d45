// CarFactory: the car and bike catalogue, car key -> controller in ascending order of the key text. A car's
// index (its position in that order, from 0) is also the number after the first "_" of its key while the
// indexes have one digit; the garage and the player manager identify cars by it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/reflection.h"
#include "game/core/car_model_controller.h"
#include "game/util/optional_ops.h"

// The decimal number after the first "_" of a catalogue key (the whole key when it has none); -1, with one
// error line, when that text is not a number.
int CatalogueIndexOfKey(const std::string& key);

class CarFactory {
public:
    std::map<std::string, CarModelController> allCarModelControllers;

    // An empty catalogue.
    void Init();
    // Inserts under `key`; a duplicate key is logged and not added (false).
    bool addCarModelController(const std::string& key, const CarModelController& controller);
    // The controller at `index` of the key order; nullptr when index is negative or past the end.
    CarModelController* getCarModelByIndex(int index);
    static int getIndex(const std::string& key);
    CarModelController* getCarModelControllerForKey(const std::string& key);
    // True when the key is present and its car is bought.
    bool getIfCarIsBought(const std::string& carKey);
    // buyThisCar() of the car under carKey; nothing when absent.
    void buyThisCar(const std::string& carKey);
    // True when at least one car is not bought.
    bool isTereAnyThingToBuy();
    // In key order, the first car not bought whose price is at most the coins: its key when returnKey, else
    // its name; none when there is none.
    std::optional<std::string> isThereACarThatCanBeBought(bool returnKey);
    // In key order, the first car not bought whose price is at least the coins; nullptr when there is none.
    CarModelController* getNextLockedCar();
};

[[maybe_unused]] inline void ReflectType(engine::TypeBuilder<CarFactory>& builder, CarFactory*) {
    using Self = CarFactory;
    builder.SetName("CarFactory");
    builder.Add(FIELD(allCarModelControllers), OP(getCarModelByIndex), OP(getIndex),
                OP(getCarModelControllerForKey), OP(getIfCarIsBought), OP(buyThisCar),
                OP(isTereAnyThingToBuy), OP(getNextLockedCar));
    AddOptionalOp(builder, "isThereACarThatCanBeBought", &Self::isThereACarThatCanBeBought);
}
REFLECT_DECLARE(CarFactory)
