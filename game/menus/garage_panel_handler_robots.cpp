// GaragePanelHandlerRobots: browsing, buying and selecting robots.
#include "game/menus/garage_panel_handler_robots.h"

#include <algorithm>

#include "engine/io/prefs.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/global_game_manager.h"
#include "game/core/pref_keys.h"
#include "game/menus/garage_gifts.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/menu_flow.h"
#include "game/ui/ubex_messaging_system.h"

using engine::GameObject;

namespace {

// Shows one robot at a time and carries it through buying, equipping and the bonus grant. The
// browsed index and its catalogue entry are the shared state, and navigationButotnClicked sets
// them together, with a step of 0 serving as a refresh. Purchases go to the robot factory and the
// save, while selection goes to the save and the menu's selected key. The button step reads those
// results back, so changes are made first and the redraw follows.
void SetActive(const engine::Ref<GameObject>& object, bool show) {
    if (GameObject* g = object.get()) g->SetActive(show);
}

RobotFactory* Robots() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    return manager ? manager->robotFactory.get() : nullptr;
}

}  // namespace

void GaragePanelHandlerRobots::Awake() {
    // A canvas assigned in the scene wins; the lookup by name only fills an empty reference.
    if (!HUDBarCanvas) HUDBarCanvas = GameObject::Find("HUDBarCanvas");
}

void GaragePanelHandlerRobots::panelEnabled() {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    if (menu && menu->bottomButtonBar) menu->bottomButtonBar->SetActive(false);
    GameStateController* state = menu_flow::SaveState();
    // A negative index from the key lookup becomes 0, as does a missing save, so browsing starts
    // on a valid position.
    currentRobotIndex = state ? std::max(0, CatalogueIndexOfKey(state->getEquippedRobotKey(true))) : 0;
    navigationButotnClicked(0);
}

void GaragePanelHandlerRobots::navigationButotnClicked(int incrementalNumber) {
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    const int models = menu ? static_cast<int>(menu->allCharachters.size()) : 0;
    // Clamping to the count, not the count less one, lets the step past the last of three robots
    // through: 2 + 1 gives 3, and the next line wraps it to 0. Going left from 0 stays at 0, and
    // without a menu the result is 0.
    int index = std::clamp(incrementalNumber + currentRobotIndex, 0, models);
    if (index > 2) index = 0;
    currentRobotIndex = index;
    RobotFactory* robots = Robots();
    // The entry must be replaced before the button step, which reads price and ownership from it.
    currentRobotModel = robots ? robots->getRobotModelByIndex(index) : nullptr;
    if (menu) menu->setRobotActive(index, PanelState::stickman);
    setApproproateButton();
    if (PlayerSpecification* ratings = playerSpecification.get()) ratings->UpdatePlayerSpecsValues();
}

void GaragePanelHandlerRobots::setApproproateButton() {
    // Published before the null check, so other code sees the browsed index even when no entry
    // exists.
    GlobalGameManager::RobotIndex = currentRobotIndex;
    RobotModelController* robot = currentRobotModel;
    if (!robot) return;
    if (robot->getIfBought()) {
        MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
        // Selected means that the menu's key maps to the index on show; without a menu a bought
        // robot reads "OWNED".
        const bool selected = menu && CatalogueIndexOfKey(menu->selectedCharacterKey) == currentRobotIndex;
        if (engine::Text* price = robotPrice.get()) price->text = selected ? "SELECTED" : "OWNED";
        // The preference is written as part of drawing, so it is stored whenever the selected
        // robot is shown, including the refresh after selecting.
        if (selected) engine::Prefs::SetInt(PrefKeys::SelectedRobot, currentRobotIndex);
        SetActive(selectButton, true);
        SetActive(buyButton, false);
        SetActive(lockedImage, false);
    } else {
        SetActive(lockedImage, true);
        SetActive(buyButton, true);
        SetActive(selectButton, false);
        if (engine::Text* price = robotPrice.get())
            price->text = "Price : " + std::to_string(robot->getPrice());
    }
    if (engine::Text* label = robotName.get()) label->text = robot->robotModel.name;
}

void GaragePanelHandlerRobots::buyButtonPressed() {
    RobotModelController* robot = currentRobotModel;
    RobotFactory* robots = Robots();
    GameStateController* state = menu_flow::SaveState();
    if (!robot || !robots || !state) return;
    // Taken before the purchase, so the test and the deduction use the same amount.
    const int price = robot->getPrice();
    // An exact match is enough: 500 coins buy a robot costing 500.
    if (state->getCurrentCoins() >= price) {
        robots->buyThisRobot(robot->robotModel.key);
        // Redraws after the factory has recorded the purchase, so the lock and buy button give way
        // to select.
        navigationButotnClicked(0);
        state->addToCoins(-price);
        menu_flow::CountPurchase();
        if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playCashSound();
        return;
    }
    if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get())
        messages->showPanel("OnScreenMessageCenterQ", nullptr, "NOT ENOUGH MONEY",
                            "You Dont Have Enough Money Officer.\n Get Some ?.", -1, ShowAnimationType::none,
                            [self = engine::Ref<GaragePanelHandlerRobots>(this)](bool yes) {
                                if (GaragePanelHandlerRobots* panel = self.get()) panel->actionResult(yes);
                            });
}

void GaragePanelHandlerRobots::selectButtonPressed() {
    RobotModelController* robot = currentRobotModel;
    // A robot that isn't bought can't be equipped, even if this is called while the select button
    // is hidden.
    if (!robot || !robot->getIfBought()) return;
    const std::string index = std::to_string(currentRobotIndex);
    if (GameStateController* state = menu_flow::SaveState()) state->setEquippedRobot(index);
    MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
    // Must come before the refresh below, which compares this key to choose "SELECTED" and to
    // store the preference.
    if (menu) menu->selectedCharacterKey = index;
    navigationButotnClicked(0);
    if (menu) menu->openPanel(PanelType::BikeSelection);
}

void GaragePanelHandlerRobots::nextButtonPressed() { menu_flow::LoadScene("GamePlay", true); }

// Keeps the index and the model on the plate; only the entry, the buttons and the ratings are read
// again.
void GaragePanelHandlerRobots::UpdataOnlyUI() {
    RobotFactory* robots = Robots();
    currentRobotModel = robots ? robots->getRobotModelByIndex(currentRobotIndex) : nullptr;
    setApproproateButton();
    if (PlayerSpecification* ratings = playerSpecification.get()) ratings->UpdatePlayerSpecsValues();
}

void GaragePanelHandlerRobots::actionResult(bool value) {
    if (value) garage_gifts::OpenGift();
}

void GaragePanelHandlerRobots::ShowBonusCharacterPanel() {
    SetActive(BonusCharacter, true);
    SetActive(BonusCanvas, true);
}

void GaragePanelHandlerRobots::UnlockBonusCharacter() {
    engine::Prefs::SetInt(PrefKeys::BonusUnlock, 1);
    RobotFactory* robots = Robots();
    // Index 1 is the second robot. It goes through the same factory call as a paid purchase, but
    // no coins are deducted.
    if (RobotModelController* bonus = robots ? robots->getRobotModelByIndex(1) : nullptr)
        robots->buyThisRobot(bonus->robotModel.key);
    SetActive(BonusCharacter, false);
    SetActive(BonusCanvas, false);
    // The widgets describe the browsed robot, so they need a redraw only if that is the one just
    // granted.
    if (currentRobotIndex == 1) UpdataOnlyUI();
}

void GaragePanelHandlerRobots::CharacterBught() {
    // Sets the flag on the entry itself, without the factory's buyThisRobot or any coins.
    if (RobotModelController* robot = currentRobotModel) robot->robotModel.isCarBought = true;
    SetActive(selectButton, true);
    SetActive(buyButton, false);
    SetActive(lockedImage, false);
    GlobalGameManager::RobotIndex = currentRobotIndex;
}

REFLECT_DEFINE(GaragePanelHandlerRobots)
