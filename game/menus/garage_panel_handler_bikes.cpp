// GaragePanelHandlerBikes: browsing, buying and selecting cars and bikes.
#include "game/menus/garage_panel_handler_bikes.h"

#include <algorithm>

#include "game/core/global_game_manager.h"
#include "game/menus/car_garage.h"
#include "game/menus/garage_gifts.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"

// Keeps one browsed index and the catalogue entry that belongs to it, and redraws the garage from
// that pair. Opening, browsing, buying and selecting all pass through navigationButotnClicked,
// where a step of 0 means refresh in place. That call fixes the index, fetches the entry, switches
// the displayed model and then updates buttons and ratings. Buying and equipping are left to
// car_garage.
void GaragePanelHandlerBikes::panelEnabled() {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    if (menu && menu->bottomButtonBar) menu->bottomButtonBar->SetActive(false);
    currentIndex = car_garage::EquippedCar();
    navigationButotnClicked(0);
}

void GaragePanelHandlerBikes::navigationButotnClicked(int incrementalNumber) {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    const int models = menu ? static_cast<int>(menu->allBikes.size()) : 0;
    // The upper bound is the model count itself, so with three models a step right from 2 gives 3,
    // which the next line turns into 0. A step left from 0 stays at 0. Without a menu the count is
    // 0 and the first car is shown.
    int index = std::clamp(incrementalNumber + currentIndex, 0, models);
    if (index > 2) index = 0;
    currentIndex = index;
    CarFactory* cars = car_garage::Cars();
    currentModel = cars ? cars->getCarModelByIndex(index) : nullptr;
    if (menu) {
        menu->setBikeActive(index, PanelState::bike);
        menu->setRobotActive(-1, PanelState::mainMenu);
    }
    setApproproateButton();
    if (VehicleSpecification* ratings = vehicleSpecification.get()) ratings->UpdateVehicleSpecsValues();
}

void GaragePanelHandlerBikes::setApproproateButton() {
    // Set even when no catalogue entry was found, as ShowState returns early only after this.
    GlobalGameManager::carIndex = currentIndex;
    car_garage::ShowState(currentModel, currentIndex, lockedImage, selectButton, buyButton, price, name);
}

void GaragePanelHandlerBikes::buyButtonPressed() {
    // The refresh runs once the purchase is recorded, so the buttons already show the owned state
    // when the message appears.
    car_garage::Buy(currentModel, [this] { navigationButotnClicked(0); });
}

void GaragePanelHandlerBikes::selectButtonPressed() {
    if (!currentModel || !currentModel->getIfBought()) return;
    car_garage::Equip(currentIndex);
    // Equip has just changed the menu's selected key, and this redraw makes the label say
    // "SELECTED".
    navigationButotnClicked(0);
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get())
        menu->openPanel(PanelType::ModeSelection);
}

void GaragePanelHandlerBikes::nextButtonPressed() {
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get())
        menu->openPanel(PanelType::LevelSelection);
}

// Fetches the entry again for the same index, without changing the displayed model or applying the
// browsing limits.
void GaragePanelHandlerBikes::UpdataOnlyUI() {
    CarFactory* cars = car_garage::Cars();
    currentModel = cars ? cars->getCarModelByIndex(currentIndex) : nullptr;
    setApproproateButton();
    if (VehicleSpecification* ratings = vehicleSpecification.get()) ratings->UpdateVehicleSpecsValues();
}

void GaragePanelHandlerBikes::actionResult(bool value) {
    if (value) garage_gifts::OpenGift();
}

void GaragePanelHandlerBikes::vehicleBught() {
    // Marks the entry directly, spending no coins and bypassing the factory's buyThisCar.
    if (currentModel) currentModel->carModel.isCarBought = true;
    if (engine::GameObject* g = selectButton.get()) g->SetActive(true);
    if (engine::GameObject* g = buyButton.get()) g->SetActive(false);
    if (engine::GameObject* g = lockedImage.get()) g->SetActive(false);
    GlobalGameManager::carIndex = currentIndex;
}

REFLECT_DEFINE(GaragePanelHandlerBikes)
