// ShopPanelHandler: the shop's offers.
#include "game/menus/shop_panel_handler.h"

#include "game/menus/garage_gifts.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"

// Handles the shop's buttons mostly by passing them on: the gift to garage_gifts, the free coins
// and the way back to the main menu handler, if there is one. The coin label shows the balance as
// of the last panelEnabled call.
void ShopPanelHandler::panelEnabled() {
    if (engine::Text* label = coinsText.get()) label->text = std::to_string(menu_flow::Coins());
}

void ShopPanelHandler::doubleOrNothingButtonPressed() { garage_gifts::OpenGift(); }

void ShopPanelHandler::freeCoinsButtonPressed() {
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get()) menu->DoubleCoinsViedoClick();
}

void ShopPanelHandler::closeButtonPressed() {
    menu_flow::ButtonSound();
    gameObject()->SetActive(false);
    if (MainMenuUIHandler* menu = MainMenuUIHandler::instance.get()) menu->navigateBack();
}

REFLECT_DEFINE(ShopPanelHandler)
