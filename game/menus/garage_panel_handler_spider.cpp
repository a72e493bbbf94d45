// GaragePanelHandlerSpider: the second car garage over the car catalogue.
#include "game/menus/garage_panel_handler_spider.h"

#include <algorithm>

#include "game/core/global_game_manager.h"
#include "game/menus/car_garage.h"
#include "game/menus/garage_gifts.h"
#include "game/menus/main_menu_ui_handler.h"

// Browses the car catalogue with its own index, widgets and ratings, and leaves purchase and
// equipping to car_garage. Each browsing step fixes the index, fetches the matching entry and then
// redraws from both. Since Equip writes the shared save and menu key, a car selected here is also
// the equipped one in the other car garage.
void GaragePanelHandlerSpider::panelEnabled() {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    if (menu && menu->bottomButtonBar) menu->bottomButtonBar->SetActive(false);
    currentIndex = car_garage::EquippedCar();
    navigationButotnClicked(0);
}

void GaragePanelHandlerSpider::navigationButotnClicked(int incrementalNumber) {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    const int models = menu ? static_cast<int>(menu->allSpider.size()) : 0;
    // The count is an allowed result, so with three entries a step from 2 gives 3 and wraps to 0
    // on the next line. Steps below 0 stop at 0.
    int index = std::clamp(incrementalNumber + currentIndex, 0, models);
    if (index > 2) index = 0;
    currentIndex = index;
    CarFactory* cars = car_garage::Cars();
    // Without a car factory the entry is null, and ShowState then leaves the widgets unchanged.
    currentModel = cars ? cars->getCarModelByIndex(index) : nullptr;
    setApproproateButton();
    if (SpiderSpecification* ratings = spiderSpecification.get()) ratings->UpdateVehicleSpecsValues();
}

void GaragePanelHandlerSpider::setApproproateButton() {
    car_garage::ShowState(currentModel, currentIndex, lockedImage, selectButton, buyButton, price, name);
}

void GaragePanelHandlerSpider::buyButtonPressed() {
    // A step of 0 redraws the same car as owned before the message opens; a refused purchase skips
    // both.
    car_garage::Buy(currentModel, [this] { navigationButotnClicked(0); });
}

void GaragePanelHandlerSpider::selectButtonPressed() {
    if (!currentModel || !currentModel->getIfBought()) return;
    car_garage::Equip(currentIndex);
    // Redraws after Equip so that the label changes from "OWNED" to "SELECTED".
    navigationButotnClicked(0);
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get())
        menu->openPanel(PanelType::ModeSelection);
}

void GaragePanelHandlerSpider::nextButtonPressed() {
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get())
        menu->openPanel(PanelType::LevelSelection);
}

// Reads the entry again at the current index, without the clamp and wrap of browsing.
void GaragePanelHandlerSpider::UpdataOnlyUI() {
    CarFactory* cars = car_garage::Cars();
    currentModel = cars ? cars->getCarModelByIndex(currentIndex) : nullptr;
    setApproproateButton();
    if (SpiderSpecification* ratings = spiderSpecification.get()) ratings->UpdateVehicleSpecsValues();
}

void GaragePanelHandlerSpider::actionResult(bool value) {
    if (value) garage_gifts::OpenGift();
}

REFLECT_DEFINE(GaragePanelHandlerSpider)
