// The arena catalogue: order by key text, unlock flags from the progress file, affordable arenas, and the
// figures read from each level's dict.
#include "game/core/level_factory.h"

#include <gtest/gtest.h>

#include "game/core/game_data_fixture.h"

using namespace game_test;

namespace {
// Loads small game data and checks the level controllers that LevelFactory makes from it. Static
// data and progress are written before StartRunAndLoad, because the factory's levels are filled
// during that load. The tests then read the controllers by key, or ask the factory to offer or
// unlock a level. The last test needs no loaded game and fills a bare controller by hand.
class LevelFactoryTest : public GameDataTest {
protected:
    LevelFactory& levels() { return *gameManager->levelFactory; }
    // Gathers the keys in the container's own iteration order, so comparing the result checks the
    // order as well as the content.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (auto& [key, level] : levels().allLevelModelControllers) keys.push_back(key);
        return keys;
    }
};
}  // namespace

TEST_F(LevelFactoryTest, LevelsAreOrderedByKeyText) {
    ASSERT_TRUE(StartRunAndLoad());
    // Keys compare character by character, not as numbers: "0-10" comes before "0-2" because '1'
    // sorts before '2'.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0-0", "0-1", "0-10", "0-2"}));
    LevelModelController* crown = levels().getLevelModelControllerForKey("0-10");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->getKey(), "0-10");
    EXPECT_EQ(crown->getSectionNumber(), "0");
    EXPECT_EQ(crown->model.levelNumber, "10");
    EXPECT_EQ(crown->getLevelName(), "Crown");
    EXPECT_EQ(crown->getLevelCost(), 5000);
    EXPECT_EQ(crown->getLevelReward(), 300);
    EXPECT_EQ(crown->getAiNumber(), 4);
    EXPECT_EQ(crown->getMaxScore(), 1200);
    EXPECT_EQ(crown->getItemKey(), std::nullopt);
}

TEST_F(LevelFactoryTest, UnlockFlagsReadTrueAndFalseInAnyCaseAndNothingElse) {
    PlistValue progress = StartingProgress();
    progress["unlockedLevels"]["0-1"] = "True";
    progress["unlockedLevels"]["0-2"] = "FALSE";
    // A word that is neither true nor false leaves the level locked and logs an error with its
    // path.
    progress["unlockedLevels"]["0-10"] = "maybe";
    WriteStartingCopy(progress);
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_TRUE(levels().getLevelModelControllerForKey("0-0")->getIfUnlocked());
    EXPECT_TRUE(levels().getLevelModelControllerForKey("0-1")->getIfUnlocked());
    EXPECT_FALSE(levels().getLevelModelControllerForKey("0-2")->getIfUnlocked());
    EXPECT_FALSE(levels().getLevelModelControllerForKey("0-10")->getIfUnlocked());
    EXPECT_TRUE(log.HasError("\"unlockedLevels/0-10\" should be \"true\" or \"false\""));
}

TEST_F(LevelFactoryTest, TheFirstAffordableLockedLevelIsOfferedByName) {
    // One purse and set of unlocked levels, with the level name expected as the offer, or nullopt
    // for none.
    struct Case {
        int coins;
        std::vector<std::string> unlocked;
        std::optional<std::string> offered;
    };
    // Key order 0-1 (500), 0-10 (5000), 0-2 (1000); 0-0 (free) starts unlocked.
    const Case cases[] = {
        {499, {}, std::nullopt},  {500, {}, "Plaza"},  // exactly the coins counts as affordable
        {1000, {"0-1"}, "Depot"}, {999, {"0-1"}, std::nullopt},
        {5000, {"0-1"}, "Crown"}, {99999, {"0-1", "0-2", "0-10"}, std::nullopt},
    };
    // The first match in key order wins, not the cheapest: with 5000 coins and 0-1 unlocked, both
    // 0-10 (5000) and 0-2 (1000) are affordable, and Crown is offered. With 1000 coins Crown is
    // too dear, so the search goes on to Depot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        PlistValue progress = StartingProgress(c.coins);
        for (const std::string& key : c.unlocked) progress["unlockedLevels"][key] = "true";
        // The progress must be saved before the load, which takes the coins and unlock flags from
        // it.
        WriteSaved(progress);
        ASSERT_TRUE(StartRunAndLoad());
        EXPECT_EQ(levels().isThereALevelThatCanBeBought(), c.offered);
        // By name, "none" reads as null and a name as text.
        std::optional<engine::Value> byName =
            engine::Registry::Call(engine::Value::Plain(&levels(), &engine::TypeOf<LevelFactory>()),
                                   "isThereALevelThatCanBeBought", {});
        // The optional must hold a value even when no level is offered; "none" is a null Value
        // inside it.
        ASSERT_TRUE(byName);
        if (c.offered)
            EXPECT_EQ(byName->AsString(), *c.offered);
        else
            EXPECT_TRUE(byName->isNull());
    }
}

TEST_F(LevelFactoryTest, AnUnlockIsRecordedAndShowsAfterAReload) {
    ASSERT_TRUE(StartRunAndLoad());
    levels().unlockThisLevel("0-2");
    EXPECT_TRUE(levels().getLevelModelControllerForKey("0-2")->getIfUnlocked());
    // The unlock goes to the saved progress as the text "true" as well as to the loaded
    // controller.
    EXPECT_EQ(Saved().findPath("unlockedLevels/0-2")->asString(), "true");
    // An unknown key is reported as an error instead of adding a level.
    levels().unlockThisLevel("9-9");
    EXPECT_TRUE(log.HasError("no level '9-9' to unlock"));
    Restart();
    EXPECT_TRUE(levels().getLevelModelControllerForKey("0-2")->getIfUnlocked());
    EXPECT_FALSE(levels().getLevelModelControllerForKey("0-1")->getIfUnlocked());
}

TEST_F(LevelFactoryTest, TheRequiredItemIsReadWhenTheDictHasOne) {
    PlistValue data = SmallStaticData();
    // The two halves of key "0-2" are separate dict steps: section "0", then level "2".
    data["Levels"]["0"]["2"]["levelItemReq"] = "robot_1";
    WriteStatic(data);
    ASSERT_TRUE(StartRunAndLoad());
    EXPECT_EQ(levels().getLevelModelControllerForKey("0-2")->getItemKey(), "robot_1");
    EXPECT_EQ(levels().getLevelModelControllerForKey("0-1")->getItemKey(), std::nullopt);
}

TEST(LevelModelTest, DefaultsAndInitialisation) {
    LevelModelController controller;
    controller.Init();
    EXPECT_EQ(controller.getKey(), "0-0");
    EXPECT_FALSE(controller.getIfUnlocked());
    EXPECT_EQ(controller.getLevelCost(), 0);
    EXPECT_EQ(controller.getItemKey(), std::nullopt);
    engine::PlistValue dict = LevelDict("Roof", "250");
    controller.model.initWithDic("3", "7", dict);
    // The key is the section and the level number joined by a dash, so "3" and "7" give "3-7".
    EXPECT_EQ(controller.getKey(), "3-7");
    EXPECT_EQ(controller.getLevelCost(), 250);
    EXPECT_EQ(controller.model.levelName, "");  // never filled: the name comes from the dict
    EXPECT_EQ(controller.getLevelName(), "Roof");
}
