// The game data store: first-run copy, the load's timing, recovery of a damaged progress file from its
// backup, refusal of damaged static data, skipped bad entries, saving, and the shipped data files.
#include "game/core/global_data_handler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/game_data_fixture.h"

using namespace game_test;
namespace fs = std::filesystem;

namespace {

// Runs the game data store against real plist files in two temporary folders and checks what ends
// up in memory, on disk and in the log. A test first arranges the files, then starts a run, either
// loading at once or through the splash's routine stepped frame by frame. Changes made through the
// state controller are saved to the progress file, and a further run over the same folders shows
// what survived. Each new run replaces the engine, the store and the manager, so pointers taken
// from an earlier run must not be used after it.
class GlobalDataHandlerTest : public GameDataTest {
protected:
    // Runs the store's load as the splash does, over frames of 1/60 s.
    void StartRoutineLoad() { gameManager->StartRoutine(gameManager->loadAllGameData()); }
};

}  // namespace

TEST_F(GlobalDataHandlerTest, FirstRunCopiesTheStartingProgressAndLaterRunsKeepTheSavedOne) {
    ASSERT_FALSE(engine::Files::Exists(SavedPath()));
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_TRUE(engine::Files::Exists(SavedPath()));
    EXPECT_EQ(state().getCurrentCoins(), 500);
    // The fixture creates this object as "DataStore", so the new name shows that the store renames
    // the object it sits on.
    EXPECT_EQ(dataHandler->gameObject()->name(), "GlobalDataHandler");

    // The player's file differs from the starting copy now; a second run must read it, not copy again.
    PlistValue progress = StartingProgress(900);
    WriteSaved(progress);
    // Three different amounts tell the sources apart: 500 was the first run's copy, 900 is the
    // player's file and 111 is the starting copy now. Reading 900 proves that nothing was copied
    // over the save.
    WriteStartingCopy(StartingProgress(111));
    Restart();
    EXPECT_EQ(state().getCurrentCoins(), 900);
    EXPECT_FALSE(dataHandler->progressRestored);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(GlobalDataHandlerTest, TheSplashLoadSetsReadyAfterTheFilesAndFinishesFiveSecondsLater) {
    StartRun();
    int calls = 0;
    // Set after StartRun, because the delegate belongs to the store object that StartRun creates.
    dataHandler->myDelegate = [&] { ++calls; };
    StartRoutineLoad();
    int frames = 0;
    // The limit of 20 frames makes a load that never gets ready fail at the assertion below
    // instead of looping for ever.
    while (!dataHandler->isReady && frames < 20) {
        engine().Step(1.0f / 60.0f);
        ++frames;
    }
    ASSERT_TRUE(dataHandler->isReady);
    EXPECT_LE(frames, 8);  // a handful of one-frame waits between the steps
    EXPECT_FLOAT_EQ(dataHandler->loadingBarValue, 0.75f);
    EXPECT_EQ(gameManager->carFactory->allCarModelControllers.size(), 3u);
    // 4.9 s and then 0.2 s enclose the five-second wait: at 4.9 s the bar still stands at 0.75 and
    // the delegate has not run, and by 5.1 s both are done.
    engine().RunFor(4.9f);
    EXPECT_FLOAT_EQ(dataHandler->loadingBarValue, 0.75f);
    EXPECT_EQ(calls, 0);
    engine().RunFor(0.2f);
    EXPECT_FLOAT_EQ(dataHandler->loadingBarValue, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GlobalDataHandlerTest, ADamagedProgressFileIsKeptAsideAndTheBackupLoadedWithNothingLost) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // This text and the next are well-formed plists with one wrong or absent branch, so they get
    // past the parser and must be caught by the check of the tree's contents.
    const std::string brokenMoney = engine::Plist::ToXml([] {
        PlistValue p = StartingProgress();
        p.set("money", "lots");
        return p;
    }());
    const std::string noBought = engine::Plist::ToXml([] {
        PlistValue p = StartingProgress();
        p.erase("isBought");
        return p;
    }());
    const Case cases[] = {
        {"garbage", "this is not a property list", "malformed"},
        {"cut short", engine::Plist::ToXml(StartingProgress()).substr(0, 120), "malformed"},
        {"money as text", brokenMoney, "\"money\" should be an integer"},
        {"no isBought", noBought, "\"isBought\" should be a dict"},
        {"empty", "", "GameStateData.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the save folder removes the previous case's progress, backup and damaged copy,
        // so each case begins as a first run with 500 coins.
        fs::remove_all(saveDir.path());
        ASSERT_TRUE(StartRunAndLoad());
        // 500 + 250 gives the 750 expected below; buyThisItem records the purchase without taking
        // coins. Both changes must already be in the backup when the main file is overwritten.
        state().addToCoins(250);
        state().buyThisItem("car_1");
        // The old engine is still alive here and is destroyed at the start of the next run. Its
        // teardown must not save, or it would replace the damaged text before the load sees it.
        WriteText(SavedPath(), c.text);

        ASSERT_TRUE(StartRunAndLoad());
        EXPECT_EQ(state().getCurrentCoins(), 750);
        EXPECT_TRUE(state().isItemBought("car_1"));
        // The catalogue comes from the static data, but its bought flags come from the progress,
        // so the factory has to agree with the restored state.
        EXPECT_TRUE(gameManager->carFactory->getIfCarIsBought("car_1"));
        EXPECT_TRUE(dataHandler->progressRestored);
        EXPECT_NE(dataHandler->progressNotice.find("backup"), std::string::npos);
        EXPECT_TRUE(log.HasError("GameStateData.plist in " + saveDir.str() + " is damaged"));
        EXPECT_TRUE(log.HasError(c.reason));
        // The damaged file is kept; the progress file is whole again.
        EXPECT_EQ(engine::Files::ReadAll(saveDir.path() / "GameStateData.plist.damaged"), c.text);
        EXPECT_EQ(Saved().find("money")->asInt(), 750);
    }
}

TEST_F(GlobalDataHandlerTest, WithoutAUsableBackupTheStartingCopyIsLoaded) {
    ASSERT_TRUE(StartRunAndLoad());
    state().addToCoins(100);
    // With both files unreadable the 100 added coins are lost: the count goes back to 500, not
    // 600, and the notice speaks of a new game instead of a backup.
    WriteText(SavedPath(), "<plist>broken");
    WriteText(BackupPath(), "also broken");
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_EQ(state().getCurrentCoins(), 500);
    EXPECT_TRUE(dataHandler->progressRestored);
    EXPECT_NE(dataHandler->progressNotice.find("new game"), std::string::npos);
    EXPECT_TRUE(log.HasError("loaded the starting copy"));
}

TEST_F(GlobalDataHandlerTest, AVanishedProgressFileComesBackFromItsBackup) {
    ASSERT_TRUE(StartRunAndLoad());
    state().addToCoins(40);
    // A missing progress file alone does not make a first run. While a backup exists it is used,
    // giving 500 + 40 = 540; copying the starting file would give 500.
    fs::remove(SavedPath());
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_EQ(state().getCurrentCoins(), 540);
    EXPECT_TRUE(dataHandler->progressRestored);
}

TEST_F(GlobalDataHandlerTest, AnUnusableStaticDataFileStopsTheLoadWithOneLineNamingIt) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nullopt: no file at all
        const char* expected;
    };
    PlistValue noCars = SmallStaticData();
    noCars.erase("Cars");
    PlistValue robotsNotArray = SmallStaticData();
    robotsNotArray["Robots"].set("allRobots", "none");
    PlistValue levelsNotDicts = SmallStaticData();
    levelsNotDicts["Levels"].set("0", 5);
    const Case cases[] = {
        {"missing", std::nullopt, "StaticData.plist: the file is missing"},
        {"garbage", std::string("\x01\x02 binary junk"), "StaticData.plist: "},
        {"no cars", engine::Plist::ToXml(noCars),
         "StaticData.plist: \"Cars/allCars\" should be an array but is missing"},
        {"robots not an array", engine::Plist::ToXml(robotsNotArray),
         "StaticData.plist: \"Robots/allRobots\" should be an array but is string"},
        {"section not a dict", engine::Plist::ToXml(levelsNotDicts),
         "StaticData.plist: \"Levels/0\" should be a dict of levels but is integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that is already absent is no error, so this also works after the
        // "missing" case, which leaves none behind.
        fs::remove(dataDir.path() / "StaticData.plist");
        if (c.text) WriteText(dataDir.path() / "StaticData.plist", *c.text);
        EXPECT_FALSE(StartRunAndLoad());
        EXPECT_TRUE(dataHandler->loadFailed);
        EXPECT_FALSE(dataHandler->isReady);
        // rfind with position 0 matches only at the start, so the message must begin with the
        // expected text; the parser's own detail may follow it.
        EXPECT_EQ(dataHandler->loadError.rfind(c.expected, 0), 0u) << dataHandler->loadError;
        EXPECT_EQ(dataHandler->loadError.find('\n'), std::string::npos);
        // Holds even where the Cars branch is good and only the robots or levels are wrong: a
        // refused file must leave no half-filled catalogue.
        EXPECT_TRUE(gameManager->carFactory->allCarModelControllers.empty());

        // The splash's routine ends as well instead of waiting for ever.
        StartRun();
        StartRoutineLoad();
        // Seven seconds is longer than the five-second wait of a good load, so a routine still
        // counted afterwards would be stuck.
        engine().RunFor(7.0f);
        EXPECT_TRUE(dataHandler->loadFailed);
        EXPECT_FALSE(dataHandler->isReady);
        EXPECT_EQ(engine().routineCount(), 0u);
    }
}

TEST_F(GlobalDataHandlerTest, AMissingStartingCopyOnTheFirstRunStopsTheLoad) {
    // The save folder has neither a progress file nor a backup yet, so the starting copy is the
    // only source left.
    fs::remove(dataDir.path() / "GameStateData.plist");
    EXPECT_FALSE(StartRunAndLoad());
    EXPECT_TRUE(dataHandler->loadFailed);
    EXPECT_EQ(dataHandler->loadError,
              "GameStateData.plist: the starting copy is missing from the data folder");
}

TEST_F(GlobalDataHandlerTest, DuplicateAndMalformedCatalogueEntriesAreLoggedAndSkipped) {
    PlistValue data = SmallStaticData();
    // The small catalogue fills car entries 0 to 2, so the three added here are entries 3, 4 and
    // 5, the numbers the log lines use. For a duplicate key the first entry wins.
    data["Cars"]["allCars"].push_back(CarDict("car_0", "Second Runner", 10));
    PlistValue noPrice = CarDict("car_5", "Priceless", 0);
    noPrice.erase("price");
    data["Cars"]["allCars"].push_back(noPrice);
    data["Cars"]["allCars"].push_back("not a car");
    data["Robots"]["allRobots"].push_back(RobotDict("robot_1", "Copy", 1));
    data["Levels"]["0"]["3"] = LevelDict("Cheap", "12 coins");
    WriteStatic(data);
    ASSERT_TRUE(StartRunAndLoad());

    CarFactory& cars = *gameManager->carFactory;
    EXPECT_EQ(cars.allCarModelControllers.size(), 3u);
    EXPECT_EQ(cars.getCarModelControllerForKey("car_0")->carModel.carName, "Runner");
    EXPECT_TRUE(log.HasError("duplicate car key 'car_0'; the later entry is skipped"));
    EXPECT_TRUE(log.HasError("car entry 4 is skipped: \"price\" should be an integer but is missing"));
    EXPECT_TRUE(log.HasError("car entry 5 is skipped: it is string, not a dict"));
    EXPECT_TRUE(log.HasError("duplicate robot key 'robot_1'"));
    EXPECT_EQ(gameManager->robotFactory->getRobotModelControllerForKey("robot_1")->robotModel.name,
              "Striker");
    EXPECT_TRUE(log.HasError("level 0-3 is skipped: \"levelCost\" \"12 coins\" is not a whole number"));
    EXPECT_EQ(gameManager->levelFactory->getLevelModelControllerForKey("0-3"), nullptr);
    // Bad single entries cost only themselves; the load as a whole still succeeds.
    EXPECT_TRUE(dataHandler->isReady);
}

TEST_F(GlobalDataHandlerTest, LoadingAgainInTheSameRunKeepsTheCatalogues) {
    ASSERT_TRUE(StartRunAndLoad());
    // The address is kept to compare after two more loads, one direct and one by routine.
    // Rebuilding the catalogue could move the controllers and leave holders of such pointers with
    // dangling ones.
    CarModelController* car = gameManager->carFactory->getCarModelByIndex(1);
    ASSERT_TRUE(dataHandler->LoadAllNow());
    gameManager->StartRoutine(gameManager->loadAllGameData());
    engine().RunFor(6.0f);
    EXPECT_EQ(gameManager->carFactory->allCarModelControllers.size(), 3u);
    EXPECT_EQ(gameManager->carFactory->getCarModelByIndex(1), car);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(GlobalDataHandlerTest, TheSavedFileReadsBackEqualWithItsKeyOrderAndABackupBesideIt) {
    ASSERT_TRUE(StartRunAndLoad());
    state().addToCoins(-123);
    state().setEquippedCar("2");
    state().unlockThisLevel("0-10");
    PlistValue onDisk = Saved();
    EXPECT_EQ(onDisk, *dataHandler->gameStateTable);
    // The order of keys is compared on its own, so a save must write them in the order memory
    // holds them.
    EXPECT_EQ(onDisk.keys(), dataHandler->gameStateTable->keys());
    EXPECT_EQ(onDisk.find("money")->asInt(), 377);
    // The backup matches the state just saved, not the one before it, which is why recovery loses
    // no change.
    EXPECT_EQ(engine::Plist::ReadFile(BackupPath()), onDisk);
    const std::string text = *engine::Files::ReadAll(SavedPath());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist", 0), 0u);
    EXPECT_NE(text.find("<integer>377</integer>"), std::string::npos);
}

TEST_F(GlobalDataHandlerTest, AFailedWriteLeavesTheLastGoodFileInPlace) {
    ASSERT_TRUE(StartRunAndLoad());
    state().addToCoins(10);
    // Makes one write fail, so the save of the 1000 coins is lost on disk while the later one goes
    // through.
    engine::Files::SetFailNextWriteForTest();
    state().addToCoins(1000);
    EXPECT_EQ(Saved().find("money")->asInt(), 510);
    EXPECT_TRUE(log.HasError("Cannot write"));
    EXPECT_EQ(state().getCurrentCoins(), 1510);  // memory stays the truth; the next save catches up
    // Adding nothing still triggers a save, which writes the whole state and so brings the missed
    // 1000 coins to disk.
    state().addToCoins(0);
    EXPECT_EQ(Saved().find("money")->asInt(), 1510);
}

TEST_F(GlobalDataHandlerTest, TheShippedFilesHoldTheStartingGameAndLoadCleanly) {
    // Four steps up from this source file, through core, game and tests, lead to the project root,
    // where the data folder lies.
    const fs::path shipped =
        fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";
    // Starting from the current configuration keeps the temporary save folder; only the data
    // folder changes, so progress is still written to the temporary one.
    engine::Application::Config config = engine::Application::config();
    config.dataPath = shipped;
    engine::Application::Configure(config);
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    EXPECT_EQ(state().getCurrentCoins(), 500);
    EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_0");
    EXPECT_EQ(state().getEquippedRobotKey(false), "robot_0");
    EXPECT_EQ(state().getCurrentlySelectedLevel(), "0-0");
    for (const char* branch : {"isBought", "upgradedCars", "upgradedRobots", "unlockedLevels"})
        EXPECT_TRUE(Saved().find(branch) && Saved().find(branch)->isDict()) << branch;

    RobotFactory& robots = *gameManager->robotFactory;
    ASSERT_GE(robots.allRobotsModelControllers.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(robots.getRobotModelByIndex(i)->robotModel.key, "robot_" + std::to_string(i));
    EXPECT_EQ(robots.getRobotModelByIndex(0)->getPrice(), 0);
    EXPECT_TRUE(robots.getIfRobotIsBought("robot_0"));

    CarFactory& cars = *gameManager->carFactory;
    ASSERT_GE(cars.allCarModelControllers.size(), 5u);
    int bikes = 0, groups = 0;
    for (auto& [key, car] : cars.allCarModelControllers) {
        // One digit keeps text order equal to number order; as text, "car_10" would come before
        // "car_2". The next check needs each key's index to be its position in the catalogue.
        EXPECT_EQ(key.size(), 5u) << key;  // "car_" and one digit
        EXPECT_EQ(CarFactory::getIndex(key),
                  static_cast<int>(std::distance(cars.allCarModelControllers.begin(),
                                                 cars.allCarModelControllers.find(key))));
        // The type is read from the raw dict the model keeps. An entry without one stops at the
        // null test and adds 0.
        bikes += car.carModel.myHash.find("type") && car.carModel.myHash.find("type")->asString() == "bike";
        groups += static_cast<int>(car.carModel.allUpgradeModelGroups.size());
    }
    EXPECT_GE(bikes, 2);
    EXPECT_GE(groups, 2);
    EXPECT_TRUE(cars.getIfCarIsBought("car_0"));

    LevelFactory& levels = *gameManager->levelFactory;
    std::vector<int> costs;
    // Only keys that start with "0-" count, so a section such as "10" is left out.
    for (auto& [key, level] : levels.allLevelModelControllers)
        if (key.rfind("0-", 0) == 0) costs.push_back(level.getLevelCost());
    ASSERT_GE(costs.size(), 6u);
    EXPECT_EQ(costs.front(), 0);
    EXPECT_TRUE(std::is_sorted(costs.begin(), costs.end()));
    EXPECT_TRUE(levels.getLevelModelControllerForKey("0-0")->getIfUnlocked());
}

TEST_F(GlobalDataHandlerTest, CoinsBelowZeroInTheProgressFileStartAgainFromZeroWithOneLine) {
    ASSERT_TRUE(StartRunAndLoad());
    PlistValue progress = StartingProgress(-250);
    // Differs from the starting "0-0", so finding it after the restart proves the player's own
    // file was kept and only the coins were corrected.
    progress["selectedLevel"] = "0-2";
    WriteSaved(progress);
    Restart();
    EXPECT_EQ(state().getCurrentCoins(), 0);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors().front().find("\"money\" is -250; using 0"), std::string::npos)
        << log.errors().front();
    EXPECT_FALSE(dataHandler->progressRestored);  // nothing else in the file is lost
    EXPECT_EQ(state().getCurrentlySelectedLevel(), "0-2");
}
