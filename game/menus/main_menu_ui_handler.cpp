// MainMenuUIHandler: the menu's panel machine, its plates and its buttons.
#include "game/menus/main_menu_ui_handler.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/settings.h"
#include "game/ads/custom_admanager.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/car_factory.h"
#include "game/core/game_state_controller.h"
#include "game/menus/garage_panel_handler_bikes.h"
#include "game/menus/garage_panel_handler_robots.h"
#include "game/menus/main_menu_panel_handler.h"
#include "game/menus/menu_flow.h"
#include "game/menus/shop_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "packages/tween/shortcuts.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Runs the menu as a small state machine. openPanel sets where back leads and switches the
// permanent UI, then, for panels kept in allPanels, turnOffAllPanelsAndTurnOn swaps the objects
// and calls the opened panel's panelEnabled. Back is no stack: a panel sets a fixed previousPanel
// as it opens, and navigateBack opens that one. Models are shown by index, with -1 for none, and
// the panel state decides which list is meant. Empty references are skipped throughout.
void SetActive(const Ref<GameObject>& object, bool show) {
    if (GameObject* g = object.get()) g->SetActive(show);
}

// Shows model `index` of the list alone (every model hidden for an index outside it).
void ShowOnly(const std::vector<Ref<GameObject>>& models, int index) {
    for (size_t i = 0; i < models.size(); ++i) SetActive(models[i], static_cast<int>(i) == index);
}

// No position equals -1, so the one pass turns every model off.
void HideAll(const std::vector<Ref<GameObject>>& models) { ShowOnly(models, -1); }

// The save holds a key while the model lists go by position, so the key is turned into a catalogue
// index; without a save state it is robot 0.
int EquippedRobot() {
    GameStateController* state = menu_flow::SaveState();
    if (!state) return 0;
    return CatalogueIndexOfKey(state->getEquippedRobotKey(true));
}

void OpenLink(const char* key) {
    // The empty default makes a missing key and an empty value end the same way, in the warning.
    const std::string link = engine::Settings::GetString(key, "");
    if (link.empty()) {
        engine::Debug::LogWarning("Menu: settings.json has no \"{}\" to open", key);
        return;
    }
    engine::Application::OpenURL(link);
}

const char* PanelName(PanelType panel) {
    switch (panel) {
        case PanelType::MainMenu:
            return "MainMenu";
        case PanelType::CharacterSelection:
            return "CharacterSelection";
        case PanelType::BikeSelection:
            return "BikeSelection";
        case PanelType::Shop:
            return "Shop";
        case PanelType::LevelSelection:
            return "LevelSelection";
        case PanelType::ModeSelection:
            return "ModeSelection";
        case PanelType::spiderSelection:
            return "spiderSelection";
        case PanelType::Quit:
            return "Quit";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

}  // namespace

void MainMenuUIHandler::Awake() {
    // The time scale is engine-wide, so one left at 0 by a paused level would still hold here.
    engine::Time::SetTimeScale(1.0f);
    instance = this;
    selectedCharacterKey = "-1";
    selectedBikeKey = "-1";
}

void MainMenuUIHandler::OnDestroy() {
    // The next menu's Awake may already have taken `instance`; clearing it then would leave that
    // menu unreachable.
    if (instance.get() == this) instance = nullptr;
}

void MainMenuUIHandler::Start() {
    if (engine::Application::internetReachability() ==
        engine::Application::NetworkReachability::NotReachable) {
        SetActive(InternetPanel, true);
        // Returns before openPanel, so no panel is opened and no music starts behind the notice.
        return;
    }
    setRobotActive(EquippedRobot(), PanelState::mainMenu);
    openPanel(PanelType::MainMenu);
    if (GlobalSoundManager* music = GlobalSoundManager::Instance())
        music->playBgSound(music->mainMenuBGSound);
}

void MainMenuUIHandler::Update() {
    // previousPanel is Quit on the main panel, and also from the start until a panel is opened.
    // GetButton reports a held button, so openPanel runs again on each frame of the hold;
    // repeating it changes nothing further.
    if (previousPanel == PanelType::Quit && engine::Input::GetButton("Cancel")) openPanel(PanelType::Quit);
}

// Shop, LevelSelection and ModeSelection never reach turnOffAllPanelsAndTurnOn, so the panel that
// was open in allPanels stays active beneath them. The other panels go through it, and its own
// case may set previousPanel and the permanent UI.
void MainMenuUIHandler::openPanel(PanelType panelType) {
    currentPanel = panelType;
    switch (panelType) {
        case PanelType::MainMenu:
            // This value is what lets Update open the quit prompt from here.
            previousPanel = PanelType::Quit;
            SetBackground(0);
            menu_flow::ShowShop(false);
            menu_flow::ShowHud(true);
            setRobotActive(EquippedRobot(), PanelState::mainMenu);
            turnOffAllPanelsAndTurnOn(panelType);
            break;
        case PanelType::Shop:
            menu_flow::ShowShop(true);
            // The holder's shopPanel need not be a ShopPanelHandler; another component is shown
            // but gets no panelEnabled call.
            if (PermenentUIPanelHandler* holder = menu_flow::Holder())
                if (auto* shop = dynamic_cast<ShopPanelHandler*>(holder->shopPanel.get()))
                    shop->panelEnabled();
            menu_flow::ShowHud(false);
            // Opened from the main panel, the shop would otherwise send back to the quit prompt,
            // and Update would open it on Cancel. Opened from elsewhere it keeps the target it
            // finds: from the car garage that is the robot garage.
            if (previousPanel == PanelType::Quit) previousPanel = PanelType::MainMenu;
            break;
        case PanelType::LevelSelection:
            // Back from here walks a fixed chain: ModeSelection, BikeSelection,
            // CharacterSelection, MainMenu, Quit.
            previousPanel = PanelType::ModeSelection;
            SetBackground(2);
            menu_flow::ShowHud(false);
            menu_flow::ShowShop(false);
            break;
        case PanelType::ModeSelection:
            previousPanel = PanelType::BikeSelection;
            SetBackground(2);
            menu_flow::ShowHud(false);
            menu_flow::ShowShop(false);
            menu_flow::ShowModeSelection(true);
            break;
        case PanelType::Quit:
            // The prompt belongs to the permanent UI; the pass over allPanels below closes the
            // menu's own panels behind it.
            if (PermenentUIPanelHandler* holder = menu_flow::Holder()) SetActive(holder->quitPanel, true);
            menu_flow::ShowHud(false);
            turnOffAllPanelsAndTurnOn(panelType);
            break;
        // The three garages come here; their setup is in turnOffAllPanelsAndTurnOn, where
        // previousPanel is set as well.
        default:
            turnOffAllPanelsAndTurnOn(panelType);
            break;
    }
}

void MainMenuUIHandler::navigateBack() { openPanel(previousPanel); }

void MainMenuUIHandler::turnOffAllPanelsAndTurnOn(PanelType panelType) {
    const int wanted = static_cast<int>(panelType);
    // The wanted panel is set up in the middle of the pass: panels before it are already hidden,
    // those after it are hidden once its setup has run. If allPanels is too short for it, all are
    // hidden and no setup runs: with 7 entries, Quit (7) just clears the menu.
    for (size_t i = 0; i < allPanels.size(); ++i) {
        if (static_cast<int>(i) != wanted) {
            engine::Debug::Log("Open panel={}", PanelName(panelType));
            SetActive(allPanels[i], false);
            continue;
        }
        SetActive(allPanels[i], true);
        currentPanel = panelType;
        switch (panelType) {
            case PanelType::MainMenu:
                menu_flow::ShowShop(false);
                // Runs after the panel object is active, and takes away the cars of a garage left
                // behind.
                if (MainMenuPanelHandler* main = mainMenuPanel.get()) main->panelEnabled();
                break;
            case PanelType::CharacterSelection:
                previousPanel = PanelType::MainMenu;
                // Coming back from the car garage, its plate would still be standing here.
                SetActive(bikePlate, false);
                SetBackground(1);
                menu_flow::ShowHud(true);
                menu_flow::ShowModeSelection(false);
                menu_flow::ShowShop(false);
                // Last, so that what the garage sets for itself is not overridden by the steps
                // above.
                if (GaragePanelHandlerRobots* robots = robotSelectionPanel.get()) robots->panelEnabled();
                break;
            case PanelType::BikeSelection:
                previousPanel = PanelType::CharacterSelection;
                SetBackground(1);
                menu_flow::ShowHud(true);
                menu_flow::ShowShop(false);
                menu_flow::ShowModeSelection(false);
                if (GaragePanelHandlerBikes* bikes = bikeSelectionPanel.get()) bikes->panelEnabled();
                break;
            // This garage has no handler to call; only the surroundings are switched.
            case PanelType::spiderSelection:
                previousPanel = PanelType::BikeSelection;
                SetBackground(1);
                menu_flow::ShowHud(true);
                menu_flow::ShowShop(false);
                menu_flow::ShowModeSelection(false);
                break;
            default:
                break;
        }
    }
}

// allCharachters serves the main menu and allCharachtersUI the robot garage. Showing a robot from
// one list hides the other list, so two robots never stand together. An index past the end of the
// list leaves it all hidden.
void MainMenuUIHandler::setRobotActive(int Index, PanelState panelState) {
    if (Index == -1) {
        SetActive(robotPlate, false);
        // In other states -1 takes only the plate away and leaves both lists alone.
        if (panelState == PanelState::mainMenu) HideAll(allCharachters);
        if (panelState == PanelState::stickman) HideAll(allCharachtersUI);
        return;
    }
    if (panelState == PanelState::mainMenu) {
        // robotPlate goes with the garage's robots; the main menu shows its robot without it.
        SetActive(robotPlate, false);
        HideAll(allCharachtersUI);
        ShowOnly(allCharachters, Index);
        return;
    }
    SetActive(robotPlate, true);
    // Any further state gets the plate but keeps the models as they are.
    if (panelState == PanelState::stickman) {
        HideAll(allCharachters);
        ShowOnly(allCharachtersUI, Index);
    }
}

void MainMenuUIHandler::setBikeActive(int bikeIndex, PanelState panelState) {
    if (bikeIndex == -1) {
        SetActive(bikePlate, false);
        // In other states the bikes keep their own active flags, which is why the main panel
        // passes the bike state to clear them.
        if (panelState == PanelState::bike) HideAll(allBikes);
        return;
    }
    if (panelState == PanelState::bike) {
        SetActive(bikePlate, true);
        ShowOnly(allBikes, bikeIndex);
    } else if (panelState == PanelState::stickman) {
        // Only the plate goes; the bike list is untouched. In the main menu state an index other
        // than -1 changes nothing.
        SetActive(bikePlate, false);
    }
}

// Numbers without a case, 3 among them, do nothing. 7 to 10 are passed to the robot garage and
// need its reference; the others work without it.
void MainMenuUIHandler::buttonPressed(int buttonIndex) {
    GaragePanelHandlerRobots* robots = robotSelectionPanel.get();
    switch (buttonIndex) {
        case 0:
        case 2:
            openPanel(PanelType::CharacterSelection);
            break;
        case 1:
            openPanel(PanelType::Shop);
            break;
        case 4:
            OpenLink("links.rate");
            break;
        case 5:
            OpenLink("links.store");
            break;
        case 6:
            openPanel(PanelType::LevelSelection);
            break;
        case 7:
            if (robots) robots->buyButtonPressed();
            break;
        case 8:
            if (robots) robots->selectButtonPressed();
            break;
        case 9:
            if (robots) robots->nextButtonPressed();
            break;
        case 10:
            if (robots) robots->equipButtonPressed();
            break;
        default:
            break;
    }
}

void MainMenuUIHandler::CloseGame() { engine::Application::Quit(); }

void MainMenuUIHandler::SHow_InsAd() {
    if (CustomAdmanager* ads = CustomAdmanager::instance.get()) ads->ShowAvailable_ad();
}

void MainMenuUIHandler::SHow_RewardeAd() {
    if (CustomAdmanager* ads = CustomAdmanager::instance.get()) ads->ShowAvailableRewardAds();
}

void MainMenuUIHandler::spiderBackBtn() {
    openPanel(PanelType::BikeSelection);
    SetActive(envoModel, true);
}

void MainMenuUIHandler::ModeBackBtn() {
    // Opening the mode selection closed no panel in allPanels, so hiding it is enough to bring the
    // one beneath back; currentPanel and previousPanel are not changed.
    menu_flow::ShowModeSelection(false);
    SetActive(envoModel, true);
}

void MainMenuUIHandler::animateRobotButton() {
    // A shake of 0.6 s with strength 0.15 on each axis, the same as for the car button.
    if (GameObject* b = robotButtonAnim.get())
        pkg::DOShakeScale(b->transform(), 0.6f, engine::Vector3(0.15f));
}

void MainMenuUIHandler::animateCarButton() {
    if (GameObject* b = carButtonAnim.get()) pkg::DOShakeScale(b->transform(), 0.6f, engine::Vector3(0.15f));
}

void MainMenuUIHandler::DoubleCoinsViedoClick() {
    SHow_RewardeAd();
    StartRoutine(AddCoinsLater());
}

engine::Routine MainMenuUIHandler::AddCoinsLater() {
    // Real time runs on even at time scale 0. The save state is looked up only after the wait, so
    // no pointer to it is held across the suspension.
    co_await engine::WaitRealtime(kDoubleCoinsDelay);
    if (GameStateController* state = menu_flow::SaveState()) state->addToCoins(kDoubleCoins);
}

// Goes around openPanel: currentPanel, previousPanel, the background and the HUD stay as they
// were, and the Shop entry of allPanels is switched, not the permanent UI's shop.
void MainMenuUIHandler::CarSelectBtnPressed() {
    SetPanel(PanelType::BikeSelection, false);
    SetPanel(PanelType::Shop, true);
    SetActive(bikePlate, false);
}

void MainMenuUIHandler::PrivacyPolicy() { OpenLink("links.privacyPolicy"); }

void MainMenuUIHandler::InGameAd() { OpenLink("links.crossPromotion"); }

void MainMenuUIHandler::SetBackground(int index) {
    engine::Image* image = BG.get();
    // A missing image or an index outside bgSprites leaves the present background up.
    if (!image || index < 0 || index >= static_cast<int>(bgSprites.size())) return;
    image->sprite = bgSprites[static_cast<size_t>(index)];
}

void MainMenuUIHandler::SetPanel(PanelType panel, bool show) {
    const size_t i = static_cast<size_t>(panel);
    // allPanels may be shorter than the enum, so a panel without an entry is ignored.
    if (i < allPanels.size()) SetActive(allPanels[i], show);
}

REFLECT_DEFINE(MainMenuUIHandler)
