// MainMenuPanelHandler: the main panel's opening and exit.
#include "game/menus/main_menu_panel_handler.h"

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "game/core/car_factory.h"
#include "game/core/game_state_controller.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"

// Dresses the main panel through the menu handler, which holds the plates and model lists: button
// bar on, cars off, then the equipped robot. The panel machine calls it after activating the
// panel; with no menu handler it does nothing.
void MainMenuPanelHandler::panelEnabled() {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    if (!menu) return;
    if (engine::GameObject* bar = menu->bottomButtonBar.get()) bar->SetActive(true);
    menu->setBikeActive(-1, PanelState::bike);  // a car garage left behind takes its cars along
    GameStateController* state = menu_flow::SaveState();
    // Without a save state robot 0 stands there.
    menu->setRobotActive(state ? CatalogueIndexOfKey(state->getEquippedRobotKey(true)) : 0,
                         PanelState::mainMenu);
}

void MainMenuPanelHandler::ExitGame() { engine::Application::Quit(); }

REFLECT_DEFINE(MainMenuPanelHandler)
