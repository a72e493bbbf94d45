// The save-state facade: coins, equipped items, purchases and unlocks, each saved at once and read back by
// the next run.
#include "game/core/game_state_controller.h"

#include <gtest/gtest.h>

#include "game/core/game_data_fixture.h"

using namespace game_test;

namespace {
// These tests compare views of the same progress: the facade's getters, the file parsed afresh by
// Saved(), and the getters again after Restart() has built a new engine over the same folders.
// Expected numbers follow from the starting tree, which has 500 coins, the first car and robot
// equipped, two bought items and level 0-0 unlocked. A load has to come before any change; the
// last test leaves it out and shows a coin change being refused.
class GameStateControllerTest : public GameDataTest {};
}  // namespace

TEST_F(GameStateControllerTest, EveryChangeIsOnDiskAtOnceAndSurvivesAReload) {
    ASSERT_TRUE(StartRunAndLoad());
    // The total runs 500 + 250 = 750, then 750 - 1000 = -250, then -250 + 1250 = 1000, which is
    // what the next run reads.
    state().addToCoins(250);
    EXPECT_EQ(Saved().find("money")->asInt(), 750);
    state().addToCoins(-1000);  // spending is not bounded at zero; buyers check first
    EXPECT_EQ(Saved().find("money")->asInt(), -250);
    state().addToCoins(1250);
    // The setters take the bare index and the saved form carries a prefix: "2" is stored as
    // "vehicle_2". The getters give the full key for false and the index for true.
    state().setEquippedCar("2");
    state().setEquippedRobot("1");
    state().buyThisItem("robot_1");
    state().unlockThisLevel("0-2");
    EXPECT_EQ(Saved().findPath("isBought/robot_1")->asString(), "robot_1");

    Restart();
    EXPECT_EQ(state().getCurrentCoins(), 1000);
    EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_2");
    EXPECT_EQ(state().getEquippedCarKey(true), "2");
    EXPECT_EQ(state().getEquippedRobotKey(false), "robot_1");
    EXPECT_EQ(state().getEquippedRobotKey(true), "1");
    EXPECT_TRUE(state().isItemBought("robot_1"));
    EXPECT_TRUE(gameManager->robotFactory->getIfRobotIsBought("robot_1"));
    EXPECT_TRUE(gameManager->levelFactory->getLevelModelControllerForKey("0-2")->getIfUnlocked());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(GameStateControllerTest, EquippingOnATreeWithoutTheEntryAddsItInIndexForm) {
    PlistValue progress = StartingProgress();
    progress.erase("equippedCar");
    progress.erase("equippedRobot");
    WriteStartingCopy(progress);
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_0");  // the first car until something is equipped
    state().setEquippedCar("3");
    EXPECT_EQ(state().getEquippedCarKey(true), "3");
    EXPECT_EQ(state().getEquippedCarKey(false), "vehicle_3");
    EXPECT_EQ(Saved().find("equippedCar")->asString(), "vehicle_3");
    state().setEquippedCar("4");  // replaced in place, not added twice
    // Both equipped entries were erased and the car's alone has come back, hence one key more. A
    // second car entry, or a robot entry added by a read, would raise the count.
    EXPECT_EQ(Saved().keys().size(), progress.keys().size() + 1);
}

TEST_F(GameStateControllerTest, BuyingTwiceKeepsOneEntryAndSavesBothTimes) {
    ASSERT_TRUE(StartRunAndLoad());
    state().buyThisItem("car_2");
    // With the file gone, it can exist again only if the repeated purchase saved, even though the
    // tree did not change.
    std::filesystem::remove(SavedPath());
    state().buyThisItem("car_2");
    ASSERT_TRUE(engine::Files::Exists(SavedPath()));
    const PlistValue saved = Saved();
    const PlistValue* bought = saved.find("isBought");
    // The starting tree's robot_0 and car_0 plus car_2 make three.
    EXPECT_EQ(bought->size(), 3u);
    EXPECT_EQ(bought->find("car_2")->asString(), "car_2");
}

TEST_F(GameStateControllerTest, UnlockingAnUnlockedLevelRewritesTrueAndSaves) {
    ASSERT_TRUE(StartRunAndLoad());
    std::filesystem::remove(SavedPath());
    state().unlockThisLevel("0-0");
    EXPECT_EQ(Saved().findPath("unlockedLevels/0-0")->asString(), "true");
    EXPECT_EQ(Saved().find("unlockedLevels")->size(), 1u);
}

TEST_F(GameStateControllerTest, TheCoinDisplayHearsTheNewTotalAfterItIsSaved) {
    ASSERT_TRUE(StartRunAndLoad());
    std::vector<std::pair<int, int>> heard;  // total told, total on disk at that moment
    // The handler reads the file while it is being called, so equal pairs show that the save came
    // first: 500 + 100 = 600, then 600 - 50 = 550.
    engine::EventHandle handle = GameStateController::coinsChanged +=
        [&](int total) { heard.emplace_back(total, Saved().find("money")->asInt()); };
    state().addToCoins(100);
    state().addToCoins(-50);
    // The event is static and the handler refers to a local vector, so it must be removed before
    // the test returns; otherwise a coin change in a later test would write to a destroyed vector.
    GameStateController::coinsChanged -= handle;
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{600, 600}, {550, 550}}));
}

TEST_F(GameStateControllerTest, WithoutALoadedTreeReadsAreSafeAndChangesAreRefused) {
    StartRun();
    EXPECT_EQ(state().getCurrentCoins(), 0);
    EXPECT_EQ(state().getCurrentlySelectedLevel(), "");
    EXPECT_FALSE(state().isItemBought("car_0"));
    state().addToCoins(5);
    EXPECT_TRUE(log.HasError("no progress is loaded yet"));
    EXPECT_FALSE(engine::Files::Exists(SavedPath()));
}
