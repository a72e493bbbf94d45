// MainMenuUIHandler: the main menu's panel machine. It opens one panel of the menu at a time (the main
// panel, the robot garage, the car garage, the second car garage) and switches the permanent UI's panels
// beside them (HUD, shop, mode selection, quit prompt), remembers where back leads, picks the background,
// and shows the robot and bike models on their plates. One handler per menu visit, reachable as `instance`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/core/i_garage_selection.h"

class MainMenuPanelHandler;
class GaragePanelHandlerRobots;
class GaragePanelHandlerBikes;

// The menu's panels; also the index into allPanels.
enum class PanelType {
    MainMenu = 0,
    CharacterSelection = 1,  // the robot garage
    BikeSelection = 2,       // the car garage
    Shop = 3,
    LevelSelection = 4,
    ModeSelection = 5,
    spiderSelection = 6,
    Quit = 7
};
REFLECT_ENUM(PanelType, MainMenu, CharacterSelection, BikeSelection, Shop, LevelSelection, ModeSelection,
             spiderSelection, Quit)

class MainMenuUIHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> allPanels;  // by PanelType (an entry may be empty)
    PanelType currentPanel = PanelType::MainMenu;
    PanelType previousPanel = PanelType::Quit;                      // where back leads
    std::vector<engine::Ref<engine::GameObject>> allCharachters;    // robots on the main menu's plate
    std::vector<engine::Ref<engine::GameObject>> allBikes;          // car and bike models of the car garage
    std::vector<engine::Ref<engine::GameObject>> allSpider;         // models of the second car garage
    std::vector<engine::Ref<engine::GameObject>> allCharachtersUI;  // robots of the robot garage
    engine::Ref<engine::GameObject> robotPlate, bikePlate, envoModel;
    engine::Ref<MainMenuPanelHandler> mainMenuPanel;
    engine::Ref<GaragePanelHandlerRobots> robotSelectionPanel;
    engine::Ref<GaragePanelHandlerBikes> bikeSelectionPanel;
    static inline engine::Ref<MainMenuUIHandler> instance;  // the handler of the menu now up
    engine::Ref<engine::GameObject> bottomButtonBar;
    engine::Ref<engine::GameObject> carButtonAnim, robotButtonAnim;  // buttons that pulse on request
    std::vector<std::shared_ptr<engine::Sprite>> bgSprites;          // backgrounds 0, 1 and 2
    engine::Ref<engine::Image> BG;                                   // the background image
    std::string selectedCharacterKey = "-1";      // robot selected in this visit ("-1": none yet)
    std::string selectedBikeKey = "-1";           // car selected in this visit
    bool robotplayer = false, carplayer = false;  // not used
    int count = 5;                                // not used
    engine::Ref<engine::GameObject> countText, congratsPanel, freecashPanel;  // not used by the handler
    engine::Ref<engine::GameObject> InternetPanel;                            // shown without a network

    static constexpr double kDoubleCoinsDelay = 5.0;  // real seconds from the video to the coins
    static constexpr int kDoubleCoins = 500;

    void Awake() override;   // time scale 1, becomes `instance`, no selection yet
    void Start() override;   // without a network only the notice; else the robot, the main panel, the music
    void Update() override;  // back held on the main panel opens the quit prompt
    void OnDestroy() override;

    void openPanel(PanelType panelType);
    void navigateBack();  // opens previousPanel
    // Shows the panel of `panelType` and hides the others, with what each panel needs when it opens.
    void turnOffAllPanelsAndTurnOn(PanelType panelType);
    // Robot models: -1 hides the plate (and, by state, the plate's or the garage's robots); another index
    // shows that robot alone (mainMenu: on the plate's list; other states: the garage's list with the plate).
    void setRobotActive(int Index, PanelState panelState);
    // Bike models: -1 hides the plate (and in the bike state every bike); another index in the bike state
    // shows the plate and that bike alone; the robot state hides the plate.
    void setBikeActive(int bikeIndex, PanelState panelState);
    // The menu's buttons by number: 0 and 2 the robot garage, 1 the shop, 4 the rating page, 5 the store
    // page, 6 the level list, 7 buy, 8 select, 9 next and 10 equip of the robot garage.
    void buttonPressed(int buttonIndex);
    void CloseGame();
    void SHow_InsAd();
    void SHow_RewardeAd();
    void spiderBackBtn();  // back from the second car garage: the car garage and the environment
    void ModeBackBtn();    // back from the mode selection: hides it, shows the environment
    void animateRobotButton();
    void animateCarButton();
    // A rewarded video, and 500 coins 5 s of real time later.
    void DoubleCoinsViedoClick();
    void CarSelectBtnPressed();  // hides the car garage, shows panel 3, hides the bike plate
    void PrivacyPolicy();
    void InGameAd();

private:
    void SetBackground(int index);
    void SetPanel(PanelType panel, bool show);
    engine::Routine AddCoinsLater();
};

REFLECT_OUT_OF_LINE(MainMenuUIHandler, FIELD(allPanels), FIELD(currentPanel), FIELD(previousPanel),
                    FIELD(allCharachters), FIELD(allBikes), FIELD(allSpider), FIELD(allCharachtersUI),
                    FIELD(robotPlate), FIELD(bikePlate), FIELD(envoModel), FIELD(mainMenuPanel),
                    FIELD(robotSelectionPanel), FIELD(bikeSelectionPanel), STATIC_FIELD(instance),
                    FIELD(bottomButtonBar), FIELD(carButtonAnim), FIELD(robotButtonAnim), FIELD(BG),
                    FIELD(selectedCharacterKey), FIELD(selectedBikeKey), FIELD(robotplayer), FIELD(carplayer),
                    FIELD(count), FIELD(countText), FIELD(congratsPanel), FIELD(freecashPanel),
                    FIELD(InternetPanel), OP(openPanel), OP(navigateBack), OP(turnOffAllPanelsAndTurnOn),
                    OP(setRobotActive), OP(setBikeActive), OP(buttonPressed), OP(CloseGame), OP(SHow_InsAd),
                    OP(SHow_RewardeAd), OP(spiderBackBtn), OP(ModeBackBtn), OP(animateRobotButton),
                    OP(animateCarButton), OP(DoubleCoinsViedoClick), OP(CarSelectBtnPressed),
                    OP(PrivacyPolicy), OP(InGameAd))
