// The car and robot catalogues: index lookups, what can be bought with exact coins, ratings, purchases and
// the bought upgrades loaded from the progress file.
#include "game/core/car_factory.h"

#include <gtest/gtest.h>

#include "game/core/game_data_fixture.h"
#include "game/core/robot_factory.h"

using namespace game_test;

namespace {
// Both accessors go through `gameManager` on every call, so they follow it across a Restart. They
// dereference the factories without a check, which is why tests first assert that StartRunAndLoad
// succeeded.
class CarFactoryTest : public GameDataTest {
protected:
    CarFactory& cars() { return *gameManager->carFactory; }
    RobotFactory& robots() { return *gameManager->robotFactory; }
};
}  // namespace

TEST_F(CarFactoryTest, IndexesFollowTheKeyOrderNotTheFileOrder) {
    ASSERT_TRUE(StartRunAndLoad());
    ASSERT_NE(cars().getCarModelByIndex(0), nullptr);
    EXPECT_EQ(cars().getCarModelByIndex(0)->carModel.carKey, "car_0");  // listed second in the file
    EXPECT_EQ(cars().getCarModelByIndex(1)->carModel.carKey, "car_1");
    EXPECT_EQ(cars().getCarModelByIndex(2)->carModel.carKey, "car_2");
    // With three cars the valid indexes are 0 to 2. One step outside at either end gives null, as
    // does an unknown key, so callers have to check the result.
    EXPECT_EQ(cars().getCarModelByIndex(-1), nullptr);
    EXPECT_EQ(cars().getCarModelByIndex(3), nullptr);
    EXPECT_EQ(cars().getCarModelControllerForKey("car_9"), nullptr);
    EXPECT_EQ(robots().getRobotModelByIndex(1)->robotModel.key, "robot_1");
    EXPECT_EQ(robots().getRobotModelByIndex(2), nullptr);
}

// getIndex is static and needs no loaded catalogue, so this test does without the fixture and
// captures the log itself.
TEST(CatalogueIndexTest, TheIndexIsTheNumberAfterTheFirstUnderscore) {
    testing_support::LogCapture log;
    struct Case {
        const char* key;
        int index;
    };
    // A key without an underscore is read whole, so "7" gives 7. For "a_b_2" the text after the
    // first underscore is "b_2", which is no number, hence -1; "car_" leaves nothing to read and
    // gives -1 too.
    const Case cases[] = {{"car_3", 3},  {"robot_0", 0}, {"vehicle_12", 12}, {"7", 7},
                          {"a_b_2", -1}, {"car_", -1},   {"car_x", -1}};
    for (const Case& c : cases) EXPECT_EQ(CarFactory::getIndex(c.key), c.index) << c.key;
    EXPECT_EQ(RobotFactory::getIndex("robot_2"), 2);
    EXPECT_TRUE(log.HasError("Catalogue key 'car_x' has no decimal index"));
}

TEST_F(CarFactoryTest, WhatCanBeBoughtAndTheNextLockedCarDependOnTheCoins) {
    struct Case {
        int coins;
        std::optional<std::string> canBuyKey, canBuyName;
        const char* nextLocked;  // nullptr: none
    };
    // car_0 free and bought, car_1 costs 1000, car_2 3000.
    const Case cases[] = {
        {999, std::nullopt, std::nullopt, "car_1"},
        {1000, "car_1", "Cruiser", "car_1"},  // exactly the price: both
        {2999, "car_1", "Cruiser", "car_2"},
        {3000, "car_1", "Cruiser", "car_2"},
        {3001, "car_1", "Cruiser", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        WriteSaved(StartingProgress(c.coins));
        ASSERT_TRUE(StartRunAndLoad());
        // The flag picks the form of the answer: true returns the key, false the display name.
        EXPECT_EQ(cars().isThereACarThatCanBeBought(true), c.canBuyKey);
        EXPECT_EQ(cars().isThereACarThatCanBeBought(false), c.canBuyName);
        CarModelController* next = cars().getNextLockedCar();
        if (c.nextLocked) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->carModel.carKey, c.nextLocked);
        } else {
            EXPECT_EQ(next, nullptr);
        }
        // Coins play no part here: it holds even at 999, where nothing is affordable, as long as
        // some car is unbought.
        EXPECT_TRUE(cars().isTereAnyThingToBuy());
    }
}

TEST_F(CarFactoryTest, BuyingRecordsTheKeyOnceAndSpendsNothing) {
    ASSERT_TRUE(StartRunAndLoad());
    cars().buyThisCar("car_2");
    cars().buyThisCar("car_2");
    cars().buyThisCar("car_7");  // absent: nothing happens
    EXPECT_TRUE(cars().getIfCarIsBought("car_2"));
    EXPECT_FALSE(cars().getIfCarIsBought("car_7"));
    // car_2 costs 3000 and the player has 500, yet the purchase goes through and the coins stay.
    // Checking and taking the price is up to the caller.
    EXPECT_EQ(state().getCurrentCoins(), 500);
    // Buying car_2 twice adds a single entry, and the unknown car_7 adds none; either slip would
    // make the list longer than three.
    EXPECT_EQ(Saved().find("isBought")->size(), 3u);
    cars().buyThisCar("car_1");
    // car_0 was owned from the start, so with car_2 and car_1 the whole catalogue is bought.
    EXPECT_FALSE(cars().isTereAnyThingToBuy());
    EXPECT_EQ(cars().isThereACarThatCanBeBought(true), std::nullopt);
    // Loads everything again, so the checks below read the purchases from the saved progress and
    // not from memory.
    Restart();
    EXPECT_TRUE(cars().getIfCarIsBought("car_2"));
    EXPECT_TRUE(cars().getCarModelControllerForKey("car_1")->getIfBought());

    robots().buyThisRobot("robot_1");
    Restart();
    EXPECT_TRUE(robots().getIfRobotIsBought("robot_1"));
    EXPECT_EQ(robots().isThereARobotThatCanBeBought(true), std::nullopt);
}

TEST_F(CarFactoryTest, RatingsComeFromTheDictAndEngineRepeatsSpeed) {
    ASSERT_TRUE(StartRunAndLoad());
    CarModelController* cruiser = cars().getCarModelControllerForKey("car_1");
    CarSpecs specs = cruiser->getCarSpecsStruct();
    EXPECT_FLOAT_EQ(specs.engine, 7);
    EXPECT_FLOAT_EQ(specs.speed, 7);
    EXPECT_FLOAT_EQ(specs.grip, 6);
    EXPECT_FLOAT_EQ(specs.acceleration, 5);
    EXPECT_FLOAT_EQ(cruiser->carSpecs.engine, 7);  // kept as the last ratings read
    EXPECT_EQ(cruiser->getPrice(), 1000);

    RobotSpecs robot = robots().getRobotModelControllerForKey("robot_1")->getRobotSpecsStruct();
    EXPECT_FLOAT_EQ(robot.energy, 6);
    EXPECT_FLOAT_EQ(robot.ammo, 7);
    EXPECT_FLOAT_EQ(robot.fireRate, 8);
    EXPECT_FLOAT_EQ(robot.speed, 9);
    EXPECT_EQ(robots().isThereARobotThatCanBeBought(false), std::nullopt);  // 500 coins, Striker costs 2000
    // Exactly Striker's price, so the robot is both buyable and the next locked one, as car_1 is
    // at 1000 coins.
    WriteSaved(StartingProgress(2000));
    Restart();
    EXPECT_EQ(robots().isThereARobotThatCanBeBought(false), "Striker");
    EXPECT_EQ(robots().getNextLockedRobot()->robotModel.key, "robot_1");
}

TEST_F(CarFactoryTest, BoughtUpgradesLoadOnlyForBoughtItems) {
    PlistValue progress = StartingProgress();
    progress["upgradedCars"]["car_0"]["turbo"] = "+5";
    progress["upgradedCars"]["car_0"]["armor"] = "2";
    progress["upgradedCars"]["car_1"]["turbo"] = "+1";  // car_1 is not bought
    progress["upgradedRobots"]["robot_0"] = PlistValue::MakeDict();
    WriteStartingCopy(progress);
    ASSERT_TRUE(StartRunAndLoad());
    // Each entry is the upgrade's name joined directly to its value: "turbo" and "+5" make
    // "turbo+5", "armor" and "2" make "armor2". The order is that of insertion, not alphabetical.
    EXPECT_EQ(cars().getCarModelControllerForKey("car_0")->carModel.upgradesBought,
              (std::vector<std::string>{"turbo+5", "armor2"}));
    EXPECT_FALSE(cars().getIfCarIsBought("car_1"));
    EXPECT_TRUE(cars().getCarModelControllerForKey("car_1")->carModel.upgradesBought.empty());
    EXPECT_TRUE(robots().getRobotModelControllerForKey("robot_0")->robotModel.upgradesBought.empty());
}

// Walks from the manager to a car's fields by name alone. Each lookup returns an optional, so the
// test asserts on the early steps before it dereferences them.
TEST_F(CarFactoryTest, CataloguesReadByNameThroughTheGlobalManager) {
    ASSERT_TRUE(StartRunAndLoad());
    engine::Value manager = engine::Value::FromObject(gameManager);
    std::optional<engine::Value> factory = engine::Registry::Get(manager, "carFactory");
    ASSERT_TRUE(factory);
    std::optional<engine::Value> first =
        engine::Registry::Call(*factory, "getCarModelByIndex", {engine::Value::Int(0)});
    ASSERT_TRUE(first && !first->isNull());
    std::optional<engine::Value> model = engine::Registry::Get(*first, "carModel");
    EXPECT_EQ(engine::Registry::Get(*model, "carName")->AsString(), "Runner");
    // getPrice is a method in C++ but is read here with Get, like a field, and not with Call.
    EXPECT_EQ(engine::Registry::Get(*first, "getPrice")->AsInt(), 0);
    // The call itself succeeds: a null pointer comes back as a Null value inside a filled
    // optional. An empty std::optional result, as below, turns into Null in the same way.
    EXPECT_TRUE(engine::Registry::Call(*factory, "getCarModelByIndex", {engine::Value::Int(5)})->isNull());
    EXPECT_EQ(
        engine::Registry::Call(*factory, "isThereACarThatCanBeBought", {engine::Value::Bool(true)})->kind(),
        engine::Value::Kind::Null);
    EXPECT_EQ(engine::Registry::Get(*factory, "allCarModelControllers")->count(), 3u);
}
