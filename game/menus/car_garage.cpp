// car_garage: shared steps of the car garages.
#include "game/menus/car_garage.h"

#include "game/audio/global_sound_manager.h"
#include "game/core/global_game_manager.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"
#include "game/ui/ubex_messaging_system.h"

namespace car_garage {

namespace {
// Holds the car steps that the garage panels call with their own widgets and index, so no state is
// kept here. The equipped car lives in two places: the save, which EquippedCar reads when a panel
// opens, and the menu's selected key, which ShowState compares with the index shown. Equip writes
// both. A purchase goes through BuyRecord first and BoughtMessage last, with the panel's refresh
// in between.
void SetActive(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* g = object.get()) g->SetActive(show);
}
}  // namespace

CarFactory* Cars() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    return manager ? manager->carFactory.get() : nullptr;
}

int EquippedCar() {
    GameStateController* state = menu_flow::SaveState();
    // The max turns a negative index from the key lookup into 0, so a panel can start from the
    // result directly.
    return state ? std::max(0, CatalogueIndexOfKey(state->getEquippedCarKey(true))) : 0;
}

void ShowState(CarModelController* car, int index, const engine::Ref<engine::GameObject>& lockedImage,
               const engine::Ref<engine::GameObject>& selectButton,
               const engine::Ref<engine::GameObject>& buyButton, const engine::Ref<engine::Text>& price,
               const engine::Ref<engine::Text>& name) {
    // Without a car the widgets keep whatever they showed before.
    if (!car) return;
    if (car->getIfBought()) {
        MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
        // Without a menu no car counts as selected, so a bought one reads "OWNED".
        const bool selected = menu && CatalogueIndexOfKey(menu->selectedBikeKey) == index;
        if (engine::Text* label = price.get()) label->text = selected ? "SELECTED" : "OWNED";
        SetActive(selectButton, true);
        SetActive(buyButton, false);
        SetActive(lockedImage, false);
    } else {
        SetActive(lockedImage, true);
        SetActive(buyButton, true);
        SetActive(selectButton, false);
        if (engine::Text* label = price.get()) label->text = "Price : " + std::to_string(car->getPrice());
    }
    if (engine::Text* label = name.get()) label->text = car->carModel.carName;
}

bool BuyRecord(CarModelController* car) {
    CarFactory* cars = Cars();
    GameStateController* state = menu_flow::SaveState();
    // Everything is checked before the first change, so false means that neither the record nor
    // the coins were touched.
    if (!car || !cars || !state) return false;
    const int cost = car->getPrice();
    // Coins equal to the price are enough: 300 coins buy a car costing 300.
    if (state->getCurrentCoins() < cost) return false;
    cars->buyThisCar(car->carModel.carKey);
    state->addToCoins(-cost);
    menu_flow::CountPurchase();
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playCashSound();
    return true;
}

void BoughtMessage(CarModelController* car) {
    if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get())
        messages->showPanel("OnScreenMessageCenter", nullptr, "GOOD JOB!",
                            "Happy Patrolling in your new wheels\n" + car->carModel.carName + " Unlocked", 3,
                            ShowAnimationType::none, [](bool) {});
}

void Equip(int index) {
    const std::string text = std::to_string(index);
    if (GameStateController* state = menu_flow::SaveState()) state->setEquippedCar(text);
    // ShowState reads this copy, so a panel must refresh after equipping for its label to turn to
    // "SELECTED".
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get()) menu->selectedBikeKey = text;
}

}  // namespace car_garage
