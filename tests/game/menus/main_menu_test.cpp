// The main menu played through its buttons on the real "MainMenu" scene with the packaged data: the panel
// machine and its back paths, the no-network notice, the level list, the mode selection, the garages'
// browsing, buying, "OWNED" and "SELECTED", the bonus robot and the arena shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/data/plist.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/ui/ui.h"
#include "game/core/global_game_manager.h"
#include "game/core/pref_keys.h"
#include "game/menus/arena_selection_panel_handler.h"
#include "game/menus/garage_panel_handler_bikes.h"
#include "game/menus/garage_panel_handler_robots.h"
#include "game/menus/level_ui_panel.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/scene_catalog.h"
#include "scenes/splash/cross_scene_managers.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The first parent_path drops the file name and the next three climb from tests/game/menus to the
// folder that holds tests, so this file cannot move to another depth without changing the count.
const fs::path kShippedData =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";

// Each test gets its own copy of the data and its own save folder, since Google Test builds a new
// fixture object per test. SetUp prepares the static engine services but no engine, so a test
// calls OpenMenu before Click, Frames, Save or Holder. Tests then act by object path through Click
// and check three places: the scene (Active, TextOf), the running game (Save, Prefs, Stats) and
// the written save file (SavedMoney, SavedBought).
class MainMenuTest : public ::testing::Test {
protected:
    // Every scene and cross-scene manager of the game, with empty stand-ins for the two game-play scenes
    // (only their loading matters here); the real ones come back after the suite.
    static void SetUpTestSuite() {
        // The full registration comes first, so that the empty scenes registered next under the
        // three game-play names are the ones a load by name finds.
        scenes::RegisterAllScenes();
        for (const char* name : {"GamePlay", "DuskwebGamePlay", "GamePlay_Dask_New 2"})
            engine::SceneManager::RegisterScene(name, -1, [](engine::Scene&) {});
    }
    static void TearDownTestSuite() { scenes::RegisterGamePlayScene(); }
    void SetUp() override {
        engine::Application::Reset();
        // The game runs on copies in a temporary folder, so nothing a test does to its data folder
        // reaches the packaged files or the next test.
        for (const char* file : {"StaticData.plist", "GameStateData.plist", "settings.json"})
            fs::copy_file(kShippedData / file, dataCopy.path() / file);
        engine::Application::Config config;
        config.dataPath = dataCopy.path();
        config.savePath = saveDir.path();
        engine::Application::Configure(config);
        engine::Settings::Load(dataCopy.path() / "settings.json");
        // Prefs are static and outlast a test. What an earlier test left in memory is cleared
        // while no store is open, and then the store of this test's empty save folder is opened.
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(saveDir.path());
        engine::Input::Reset();
        // The purchase counter is static as well. The tests expect exact values such as 1.0, which
        // hold only when counting starts from zero here.
        engine::Stats::Reset();
        engine::Canvas::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        // The engine goes first, so that anything its objects do while they are destroyed still
        // finds the prefs, the settings and the configured folders.
        engine_.reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
    }

    // A run started in the menu, as a directly started scene is: managers and data first.
    MainMenuUIHandler& OpenMenu() {
        // Destroyed before the new one is built. Assigning the result of make_unique alone would
        // construct the second engine while the first still exists, because the old object is
        // deleted last.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        // The managers must exist before the scene loads, because the menu reads the save and the
        // permanent UI through them. A second call of OpenMenu in one test goes through the same
        // steps while prefs and the save folder stay as they are, which is how tests play a later
        // run.
        EXPECT_TRUE(scenes::BootstrapCrossSceneManagers());
        EXPECT_TRUE(engine_->LoadSceneNow("MainMenu"));
        // One frame runs before the menu is handed out, so tests see it after its first update and
        // not in the state directly after loading.
        engine_->Step(kFrame);
        MainMenuUIHandler* menu = MainMenuUIHandler::instance.get();
        // The ASSERT macros work only in functions that return void, and there would be no object
        // to return a reference to. The process therefore ends here, after the failure is
        // recorded.
        if (!menu || !PermenentUIPanelHandler::Instance) {
            ADD_FAILURE() << "the menu or the permanent UI is missing";
            std::abort();
        }
        return *menu;
    }
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine_->Step(kFrame);
    }
    // Splits the path at the first slash: "Canvas/BottomBar/LevelsButton" looks for a root named
    // "Canvas" and then for its child "BottomBar/LevelsButton". A path without a slash names the
    // root itself. Inactive objects are found too, which the no-network test needs for its hidden
    // robots. The result is null when nothing matches.
    GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        GameObject* found = nullptr;
        GameObject::ForEachObject([&](GameObject& g) {
            // Returning true continues the walk. Objects with a parent are passed over, so a child
            // that shares the root's name is not mistaken for it.
            if (g.parent() || g.name() != rootName) return true;
            found = slash == std::string::npos ? &g : g.FindChild(path.substr(slash + 1));
            // The walk ends at the first hit. If a root has the right name but lacks the child,
            // the search goes on to further roots of that name.
            return found == nullptr;
        });
        return found;
    }
    // A missing object counts as not active, just like one that is hidden itself or lies below a
    // hidden parent.
    bool Active(const std::string& path) {
        GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    // Returns whether the button took the click. A missing object, an object without a Button and
    // a hidden button all give false. One frame runs in each case, so the effects of the click are
    // in place when the caller checks them, and a scene change needs fewer extra frames
    // afterwards.
    bool Click(const std::string& path) {
        GameObject* g = Find(path);
        engine::Button* button = g ? g->GetComponent<engine::Button>() : nullptr;
        const bool clicked = button && button->SimulateClick();
        Frames(1);
        return clicked;
    }
    // The marker returned for a missing object or Text differs from an empty string, so a failed
    // comparison shows that the path led nowhere.
    std::string TextOf(const std::string& path) {
        GameObject* g = Find(path);
        auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Follows the manager pointers without checking them, so it is valid only after OpenMenu.
    GameStateController& Save() { return *GlobalGameManager::Instance()->gameStateController; }
    // Reaches the wanted amount by adding the difference: with 500 coins, SetCoins(1999) adds 1499
    // and SetCoins(499) adds -1.
    void SetCoins(int coins) { Save().addToCoins(coins - Save().getCurrentCoins()); }
    // Reads the file from disk again on each call, so the checks built on it show what was really
    // written and not what the controller holds in memory.
    std::optional<engine::PlistValue> SavedTree() {
        return engine::Plist::ReadFile(saveDir.path() / "GameStateData.plist");
    }
    // Gives -1 when the file or its entry is missing, which keeps "nothing saved" apart from a
    // saved balance of 0.
    int SavedMoney() {
        auto tree = SavedTree();
        const engine::PlistValue* money = tree ? tree->find("money") : nullptr;
        return money ? money->asInt() : -1;
    }
    // The presence of the key counts as bought; the value stored under it is not looked at.
    bool SavedBought(const std::string& key) {
        auto tree = SavedTree();
        const engine::PlistValue* bought = tree ? tree->find("isBought") : nullptr;
        return bought && bought->find(key);
    }
    PermenentUIPanelHandler& Holder() { return *PermenentUIPanelHandler::Instance.get(); }

    // Both prefixes end in a slash and are plain C strings, so the tests wrap them in std::string
    // before appending the rest of the path.
    static constexpr const char* kRobots = "Canvas/RobotGaragePanel/";
    static constexpr const char* kCars = "Canvas/CarGaragePanel/";

    testing_support::LogCapture log;
    testing_support::TempDir dataCopy;
    testing_support::TempDir saveDir;
    // Declared last and therefore destroyed first, before the folders and the log capture it may
    // still use.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(MainMenuTest, TheMenuOpensOnItsMainPanelWithTheEquippedRobotAndBackLeadsToTheQuitPrompt) {
    MainMenuUIHandler& menu = OpenMenu();
    EXPECT_EQ(menu.currentPanel, PanelType::MainMenu);
    // navigateBack goes to previousPanel, so this value is what makes the back step below open the
    // quit prompt.
    EXPECT_EQ(menu.previousPanel, PanelType::Quit);
    EXPECT_TRUE(Active("Canvas/MainPanel/PlayButton"));
    EXPECT_TRUE(Active("Canvas/BottomBar"));
    EXPECT_TRUE(Active("MenuRobot0"));  // the equipped robot, on the main menu's podium
    EXPECT_FALSE(Active("MenuRobot1"));
    EXPECT_TRUE(Holder().hud->gameObject()->activeSelf());
    EXPECT_FALSE(Active("InternetPanel") || Active("Canvas/InternetPanel"));
    // "-1" stands for no robot selected in this visit, although one is equipped. The garage test
    // sees it become "0" after a selection.
    EXPECT_EQ(menu.selectedCharacterKey, "-1");

    menu.navigateBack();
    EXPECT_TRUE(Holder().quitPanel->activeSelf());
    EXPECT_FALSE(Holder().hud->gameObject()->activeSelf());
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    // Staying brings the main panel back.
    ASSERT_TRUE(Click("PermanentUI/OverlayCanvas/QuitPanel/Card/NoButton"));
    EXPECT_FALSE(Holder().quitPanel->activeSelf());
    EXPECT_TRUE(Active("Canvas/MainPanel/PlayButton"));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(MainMenuTest, WithoutANetworkOnlyTheNoticeShowsAndNoPanelOpens) {
    // Set before OpenMenu, so the menu already finds the network missing while it starts.
    engine::Application::SetOffline(true);
    MainMenuUIHandler& menu = OpenMenu();
    EXPECT_TRUE(Active("Canvas/InternetPanel"));
    for (const char* panel : {"MainPanel", "RobotGaragePanel", "CarGaragePanel", "LevelPanel", "BottomBar"})
        EXPECT_FALSE(Active(std::string("Canvas/") + panel)) << panel;
    // These are roots of the scene, not children of the canvas, so hiding the canvas panels would
    // not hide them. Each needs its own check.
    for (GameObject* robot : {Find("MenuRobot0"), Find("MenuRobot1"), Find("MenuRobot2")})
        EXPECT_FALSE(robot->activeSelf());
    EXPECT_EQ(menu.previousPanel, PanelType::Quit);
}

TEST_F(MainMenuTest, TheLevelListResetsTheCurrentLevelAndIgnoresLevelsNotOpenYet) {
    // The stored level numbers count from zero: 2 means that the buttons Level1 to Level3 are
    // open. CurrentLevel starts at 0, so that its reset to 2 on opening the list can be seen.
    engine::Prefs::SetInt(PrefKeys::TotalUnlockedLevels, 2);
    engine::Prefs::SetInt(PrefKeys::CurrentLevel, 0);
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/LevelsButton"));
    ASSERT_TRUE(Active("Canvas/LevelPanel"));
    LevelUIPanel* list = LevelUIPanel::instance.get();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->Levels.size(), 10u);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 2);
    // Levels 1 to 3 are open, the rest keep their locks.
    EXPECT_FALSE(Active("Canvas/LevelPanel/ScrollView/Content/Level3/centre/lock"));
    EXPECT_TRUE(Active("Canvas/LevelPanel/ScrollView/Content/Level4/centre/lock"));
    // The start button stays hidden until a level is picked, even though CurrentLevel already
    // holds a valid level.
    EXPECT_FALSE(Active("Canvas/LevelPanel/StartLevelButton"));

    // The handler is called directly with the zero-based index 5. It is above 2, so neither the
    // current level nor the start button may change.
    list->LevelButtonPressed(
        5);  // the sixth level's button, beyond the highest unlocked (scrolled out of view)
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 2);
    EXPECT_FALSE(Active("Canvas/LevelPanel/StartLevelButton"));
    ASSERT_TRUE(Click("Canvas/LevelPanel/ScrollView/Content/Level2"));
    // The button named Level2 stores index 1.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 1);
    EXPECT_TRUE(Active("Canvas/LevelPanel/StartLevelButton"));

    // Back (to the mode selection, the list's way back) and in again: the choice is forgotten, the highest
    // unlocked level is current again.
    ASSERT_TRUE(Click("Canvas/LevelPanel/BackButton"));
    EXPECT_FALSE(Active("Canvas/LevelPanel"));
    EXPECT_TRUE(Holder().modeSelection->activeSelf());
    ASSERT_TRUE(Click("PermanentUI/OverlayCanvas/ModeSelection/LevelsButton"));
    // The 1 picked before is replaced by 2 on reopening, so the list does its reset each time it
    // is shown and not just the first time.
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::CurrentLevel), 2);

    // Without the guided tutorial, play opens the tutorial scene; a build without it plays the level.
    ASSERT_TRUE(Click("Canvas/LevelPanel/ScrollView/Content/Level3"));
    ASSERT_TRUE(Click("Canvas/LevelPanel/StartLevelButton"));
    Frames(2);
    if (engine::SceneManager::HasScene("TutorialOpenWorld")) {
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "TutorialOpenWorld");
    } else {
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    }
    // After the tutorial, the career level.
    engine::Prefs::SetInt(PrefKeys::TutorialDone, 1);
    // A new engine with the same prefs: the three open levels and the tutorial flag set above
    // carry over, so Level3 can be picked again.
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/LevelsButton"));
    ASSERT_TRUE(Click("Canvas/LevelPanel/ScrollView/Content/Level3"));
    ASSERT_TRUE(Click("Canvas/LevelPanel/StartLevelButton"));
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
}

TEST_F(MainMenuTest, TheFirstModeSelectionStoresTheOpenWorldAndEachModeButtonStoresItsMode) {
    MainMenuUIHandler& menu = OpenMenu();
    // No mode is stored before the selection is first shown. The value 1 checked below thus comes
    // from opening it, without a mode button being pressed.
    EXPECT_FALSE(engine::Prefs::HasKey(PrefKeys::SelectedMode));
    ASSERT_TRUE(Click("Canvas/BottomBar/ModesButton"));
    EXPECT_TRUE(Holder().modeSelection->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::SelectedMode, -1), 1);
    // The file is read while the store is still open, so the mode must have been written at once
    // and not when the prefs close.
    EXPECT_NE(engine::Files::ReadAll(saveDir.path() / "prefs.json")->find("SelectedMode"), std::string::npos);
    // Back from the mode selection leads to the car garage, even though it was opened from the
    // bottom bar.
    EXPECT_EQ(menu.previousPanel, PanelType::BikeSelection);
    // The order matters. The stored mode goes from 1 to 2, 0 and 1, so each click has to change
    // it, and the last card leaves the open world chosen for the start button below.
    const struct {
        const char* card;
        int mode;
    } cards[] = {{"TankMode", 2}, {"CareerMode", 0}, {"OpenWorldMode", 1}};
    for (const auto& c : cards) {
        ASSERT_TRUE(Click(std::string("PermanentUI/OverlayCanvas/ModeSelection/Modes/") + c.card));
        EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::SelectedMode, -1), c.mode) << c.card;
    }
    // Start plays the open world behind the loading screen, and the cross-scene selection goes away with
    // the menu instead of staying over the level.
    ASSERT_TRUE(Click("PermanentUI/OverlayCanvas/ModeSelection/StartButton"));
    // The click itself runs one frame and these two follow, which gives the requested scene change
    // time to finish.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "DuskwebGamePlay");
    EXPECT_FALSE(Holder().modeSelection->activeSelf());
}

TEST_F(MainMenuTest, TheRobotGarageCyclesTheFirstThreeRobotsOnlyWhateverTheModelListHolds) {
    MainMenuUIHandler& menu = OpenMenu();
    // Two more plate models than the game offers: the garage still shows 0, 1, 2 only.
    menu.allCharachters.push_back(GameObject::Create("Extra1"));
    menu.allCharachters.push_back(GameObject::Create("Extra2"));
    ASSERT_TRUE(Click("Canvas/BottomBar/GarageButton"));
    GaragePanelHandlerRobots* robots = menu.robotSelectionPanel.get();
    ASSERT_NE(robots, nullptr);
    EXPECT_EQ(menu.currentPanel, PanelType::CharacterSelection);
    EXPECT_FALSE(Active("Canvas/BottomBar"));
    // The starting index is recorded first, so four clicks to the right give five entries: 0, 1,
    // 2, 0, 1. The step after 2 wraps to 0 and does not reach the two extra models in the list.
    std::vector<int> shown = {robots->currentRobotIndex};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Click(std::string(kRobots) + "NextItemButton"));
        shown.push_back(robots->currentRobotIndex);
        // The static index follows the browsing itself; no robot has been selected or bought here.
        EXPECT_EQ(GlobalGameManager::RobotIndex, robots->currentRobotIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
    ASSERT_TRUE(Click(std::string(kRobots) + "PrevItemButton"));
    ASSERT_TRUE(Click(std::string(kRobots) + "PrevItemButton"));
    // Two steps left from index 1 give 0 and 0. Unlike the way to the right, the left end does not
    // wrap round.
    EXPECT_EQ(robots->currentRobotIndex, 0);  // left from the first stays there
    EXPECT_TRUE(Active("MenuRobot0"));
    EXPECT_TRUE(Active("RobotPlate"));
    // The ratings follow the browsed robot through the garage.
    ASSERT_TRUE(Click(std::string(kRobots) + "NextItemButton"));
    // The rating is read after 1.1 seconds instead of in the next frame, which leaves it time to
    // arrive at the browsed robot's value.
    engine_->RunFor(1.1f);
    EXPECT_EQ(TextOf(std::string(kRobots) + "InfoCard/Ratings/POWERValue"), "75%");
}

TEST_F(MainMenuTest, AnEquippedRobotReadsOwnedUntilItIsSelectedInThisVisit) {
    MainMenuUIHandler& menu = OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/GarageButton"));
    // Being equipped is not enough for "SELECTED": the label depends on the selection made in this
    // visit, and the key is still "-1" here.
    EXPECT_EQ(TextOf(std::string(kRobots) + "InfoCard/PriceRow/Price"), "OWNED");
    EXPECT_EQ(TextOf(std::string(kRobots) + "InfoCard/Name"), "Guardian");
    ASSERT_TRUE(Click(std::string(kRobots) + "InfoCard/SelectButton"));
    EXPECT_EQ(menu.selectedCharacterKey, "0");
    // Selecting a robot moves on to the car garage, so the label can be read again only after
    // going back.
    EXPECT_EQ(menu.currentPanel, PanelType::BikeSelection);
    EXPECT_EQ(TextOf(std::string(kCars) + "InfoCard/PriceRow/Price"), "OWNED");
    ASSERT_TRUE(Click(std::string(kCars) + "BackButton"));
    EXPECT_EQ(menu.currentPanel, PanelType::CharacterSelection);
    EXPECT_EQ(TextOf(std::string(kRobots) + "InfoCard/PriceRow/Price"), "SELECTED");
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::SelectedRobot, -1), 0);
    // A robot not bought shows its price, the lock and buy.
    ASSERT_TRUE(Click(std::string(kRobots) + "NextItemButton"));
    EXPECT_EQ(TextOf(std::string(kRobots) + "InfoCard/PriceRow/Price"), "Price : 2000");
    EXPECT_TRUE(Active(std::string(kRobots) + "InfoCard/LockedImage"));
    EXPECT_TRUE(Active(std::string(kRobots) + "InfoCard/BuyButton"));
    EXPECT_FALSE(Active(std::string(kRobots) + "InfoCard/SelectButton"));
    ASSERT_FALSE(Click(std::string(kRobots) + "InfoCard/SelectButton"));  // hidden: not bought
    // Browsing to robot 1 changed the shown index but not the equipped robot.
    EXPECT_EQ(Save().getEquippedRobotKey(false), "robot_0");
}

TEST_F(MainMenuTest, BuyingARobotSpendsItsPriceAndSurvivesARestartAndTooFewCoinsAskForMore) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/GarageButton"));
    ASSERT_TRUE(Click(std::string(kRobots) + "NextItemButton"));  // Striker, 2000
    SetCoins(1999);
    // The click is accepted although one coin is missing, because the buy button stays active. The
    // refusal shows only in the unchanged coins, purchases and counter.
    ASSERT_TRUE(Click(std::string(kRobots) + "InfoCard/BuyButton"));
    EXPECT_EQ(Save().getCurrentCoins(), 1999);
    EXPECT_FALSE(Save().isItemBought("robot_1"));
    EXPECT_EQ(engine::Stats::Get("garage.purchases"), 0.0);

    // Exactly the price is enough: 2000 - 2000 leaves 0.
    SetCoins(2000);
    ASSERT_TRUE(Click(std::string(kRobots) + "InfoCard/BuyButton"));
    EXPECT_EQ(Save().getCurrentCoins(), 0);
    EXPECT_EQ(TextOf(std::string(kRobots) + "InfoCard/PriceRow/Price"), "OWNED");
    EXPECT_EQ(engine::Stats::Get("garage.purchases"), 1.0);
    // The purchase is in the save file straight after the click, before anything is closed.
    EXPECT_EQ(SavedMoney(), 0);
    EXPECT_TRUE(SavedBought("robot_1"));

    // A new run reads the purchase back.
    engine_.reset();
    // Together with the engine's reset this drops what was in memory, while the save folder stays.
    // OpenMenu then has to take the purchase from the files.
    engine::Prefs::Close();
    engine::Prefs::Open(saveDir.path());
    OpenMenu();
    // A fresh save starts with 500 coins, so 0 shows that the saved state was read and not the
    // packaged one.
    EXPECT_EQ(Save().getCurrentCoins(), 0);
    EXPECT_TRUE(GlobalGameManager::Instance()->robotFactory->getIfRobotIsBought("robot_1"));
}

TEST_F(MainMenuTest, NotEnoughMoneyForARobotAsksTheQuestionAndChangesNothingElse) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/GarageButton"));
    ASSERT_TRUE(Click(std::string(kRobots) + "NextItemButton"));
    // No coins are set in this test: the 500 of a fresh save are below the price of 2000.
    ASSERT_TRUE(Click(std::string(kRobots) + "InfoCard/BuyButton"));
    Frames(3);
    // Searched by name at any depth, unlike Find, which begins at a root and needs the full path.
    GameObject* question = nullptr;
    GameObject::ForEachObject([&](GameObject& g) {
        if (g.name() != "OnScreenMessageCenterQ") return true;
        question = &g;
        return false;
    });
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->activeInHierarchy());
    // The heading may be on any Text below the message, so one match among them is enough.
    bool headingShown = false;
    for (engine::Text* t : question->GetComponentsInChildren<engine::Text>())
        headingShown = headingShown || t->text == "NOT ENOUGH MONEY";
    EXPECT_TRUE(headingShown);
    EXPECT_EQ(Save().getCurrentCoins(), 500);
    EXPECT_FALSE(Save().isItemBought("robot_1"));
    // SavedMoney gives -1 without a save file, so 500 also shows that the file exists although
    // nothing was bought.
    EXPECT_EQ(SavedMoney(), 500);
}

TEST_F(MainMenuTest, ACarBoughtWithExactlyItsPriceLeavesNoCoinsAndOneCoinLessDoesNothing) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/CarsButton"));
    ASSERT_TRUE(Click(std::string(kCars) + "NextItemButton"));  // Patrol Cruiser, 1500
    EXPECT_EQ(TextOf(std::string(kCars) + "InfoCard/PriceRow/Price"), "Price : 1500");
    // The car models are children of their plate, while the robots stand as roots of the scene.
    // Opening the car garage must therefore hide the robot separately.
    EXPECT_TRUE(Active("BikePlate/MenuCar1"));
    EXPECT_TRUE(Active("BikePlate"));
    EXPECT_FALSE(Active("MenuRobot0"));

    SetCoins(1499);
    ASSERT_TRUE(Click(std::string(kCars) + "InfoCard/BuyButton"));
    EXPECT_EQ(Save().getCurrentCoins(), 1499);
    EXPECT_FALSE(Save().isItemBought("car_1"));
    // The message belongs to a completed purchase and must not appear when the coins fall short.
    EXPECT_FALSE(log.Has("Happy Patrolling"));

    SetCoins(1500);
    ASSERT_TRUE(Click(std::string(kCars) + "InfoCard/BuyButton"));
    EXPECT_EQ(Save().getCurrentCoins(), 0);
    EXPECT_EQ(SavedMoney(), 0);
    EXPECT_TRUE(SavedBought("car_1"));
    EXPECT_EQ(TextOf(std::string(kCars) + "InfoCard/PriceRow/Price"), "OWNED");
    EXPECT_EQ(engine::Stats::Get("garage.purchases"), 1.0);
    // Selecting it equips it and moves on to the mode selection.
    ASSERT_TRUE(Click(std::string(kCars) + "InfoCard/SelectButton"));
    // The same car goes by three names: "car_1" as the bought item, "vehicle_1" as the equipped
    // key and 1 as the static index.
    EXPECT_EQ(Save().getEquippedCarKey(false), "vehicle_1");
    EXPECT_TRUE(Holder().modeSelection->activeSelf());
    EXPECT_EQ(GlobalGameManager::carIndex, 1);
}

TEST_F(MainMenuTest, TheBonusRobotIsGrantedWithoutTouchingTheCoins) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/GarageButton"));
    ASSERT_TRUE(Click(std::string(kRobots) + "BonusButton"));
    ASSERT_TRUE(Active("Canvas/BonusPanel"));
    ASSERT_TRUE(Click("Canvas/BonusPanel/Card/OkButton"));
    // Robot 1 costs 2000 in the garage, yet the 500 coins stay untouched. The grant is remembered
    // in prefs, and the button that offered it disappears.
    EXPECT_TRUE(Save().isItemBought("robot_1"));
    EXPECT_EQ(Save().getCurrentCoins(), 500);
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::BonusUnlock), 1);
    EXPECT_FALSE(Active(std::string(kRobots) + "BonusButton"));
}

TEST_F(MainMenuTest, AnArenaBoughtWithoutTheCoinsOpensTheShopAndWithThemUnlocks) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/ArenasButton"));
    ArenaSelectionPanelHandler* arenas =
        Find("Canvas/ArenaPanel")->GetComponent<ArenaSelectionPanelHandler>();
    EXPECT_TRUE(Active("Canvas/ArenaPanel/Body/PlayArenaButton"));  // the first arena is open
    EXPECT_FALSE(Active("Canvas/ArenaPanel/Body/Arena1/Lock"));
    EXPECT_TRUE(Active("Canvas/ArenaPanel/Body/Arena2/Lock"));
    ASSERT_TRUE(Click("Canvas/ArenaPanel/Body/Arena2"));
    EXPECT_EQ(TextOf("Canvas/ArenaPanel/Body/BuyArenaButton/Text"), "500");
    // Clicking a locked arena shows its price but leaves the selection at "0-0".
    EXPECT_EQ(GlobalGameManager::Instance()->selectedLevel, "0-0");  // a locked arena is not selected

    SetCoins(499);
    ASSERT_TRUE(Click("Canvas/ArenaPanel/Body/BuyArenaButton"));
    EXPECT_TRUE(Holder().shopPanel->gameObject()->activeSelf());
    EXPECT_EQ(Save().getCurrentCoins(), 499);
    // Closed by hand, so the second attempt starts from the arena panel and the shop seen above
    // cannot come from it.
    Holder().shopPanel->gameObject()->SetActive(false);

    SetCoins(500);
    ASSERT_TRUE(Click("Canvas/ArenaPanel/Body/BuyArenaButton"));
    EXPECT_EQ(Save().getCurrentCoins(), 0);
    // Buying also selects the arena, so it can be played without a second click on its card.
    EXPECT_EQ(GlobalGameManager::Instance()->selectedLevel, "0-1");
    EXPECT_FALSE(Active("Canvas/ArenaPanel/Body/Arena2/Lock"));
    EXPECT_TRUE(Active("Canvas/ArenaPanel/Body/PlayArenaButton"));
    EXPECT_EQ(engine::Stats::Get("garage.purchases"), 1.0);
    // Play opens the arena city behind the loading screen, which goes once the arena is up.
    ASSERT_TRUE(Click("Canvas/ArenaPanel/Body/PlayArenaButton"));
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay_Dask_New 2");
    EXPECT_FALSE(Holder().loadingScreen->activeSelf());
    (void)arenas;
}

TEST_F(MainMenuTest, PlayAndTheRobotGaragesPlayLoadTheCareerScene) {
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/MainPanel/PlayButton"));
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    // The menu is loaded again in a new engine, so the active scene checked below can only come
    // from the garage's button.
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/BottomBar/GarageButton"));
    // NextButton on the info card starts the game, whereas NextItemButton on the panel browses the
    // robots.
    ASSERT_TRUE(Click(std::string(kRobots) + "InfoCard/NextButton"));
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
