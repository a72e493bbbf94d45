// car_garage: the steps the two car garages share: the catalogue, the price label, buying with its
// "GOOD JOB!" message, and equipping.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class CarFactory;
class CarModelController;

namespace car_garage {

CarFactory* Cars();
// The equipped car's index (0 without a save).
int EquippedCar();
// The buttons and labels of `car`: bought shows select and "SELECTED" (the menu's selected car) or
// "OWNED"; not bought shows the lock, buy and "Price : <price>". The name label shows its name.
void ShowState(CarModelController* car, int index, const engine::Ref<engine::GameObject>& lockedImage,
               const engine::Ref<engine::GameObject>& selectButton,
               const engine::Ref<engine::GameObject>& buyButton, const engine::Ref<engine::Text>& price,
               const engine::Ref<engine::Text>& name);
// Buys `car` when the coins reach its price: the catalogue's record, the coins, the cash sound and the
// "GOOD JOB!" message. False (and nothing happens) with fewer coins. `refresh` runs between the record and
// the message.
template <class Refresh>
bool Buy(CarModelController* car, Refresh&& refresh);
bool BuyRecord(CarModelController* car);  // the record and the coins; false with fewer coins
void BoughtMessage(CarModelController* car);
// Equips car `index` and remembers it as the menu's selected car.
void Equip(int index);

template <class Refresh>
bool Buy(CarModelController* car, Refresh&& refresh) {
    if (!BuyRecord(car)) return false;
    refresh();
    BoughtMessage(car);
    return true;
}

}  // namespace car_garage
