// Upgrade models: the stats' sign rule and the groups built from a car's "Upgrades" dict.
#include "game/core/generic_upgrade_model.h"

#include <gtest/gtest.h>

#include "game/core/car_model.h"
#include "support/test_support.h"

// Checks how upgrade text becomes numbers and how a car dict becomes grouped upgrade models. The
// first test calls DecodeStat directly with short texts, good and bad. The second passes a whole
// dict to CarModel::initWithDic, then compares the groups, the decoded stats and the logged lines.
TEST(GenericUpgradeModelTest, TheFirstCharacterIsTheSignAndOnlyPlusIsPositive) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // "x3" gives -3 because a first character other than '+' means minus. "5" gives nothing: the 5
    // is taken as the sign and no number is left. What follows the sign must be a plain number to
    // its end, so "++1" and "+1x" fail too.
    const Case cases[] = {{"+2", 2.0f},         {"-2", -2.0f},          {"+5", 5.0f},
                          {"-0.5", -0.5f},      {"x3", -3.0f},          {"~1.25", -1.25f},
                          {"+0", 0.0f},         {"5", std::nullopt},    {"", std::nullopt},
                          {"+", std::nullopt},  {"+abc", std::nullopt}, {"++1", std::nullopt},
                          {"+1x", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(GenericUpgradeModel::DecodeStat(c.text), c.value) << "'" << c.text << "'";
}

TEST(GenericUpgradeModelTest, GroupsKeepTheDictOrderAndBadStatsAreLeftOut) {
    testing_support::LogCapture log;
    engine::PlistValue car = engine::PlistValue::MakeDict();
    car["name"] = "Cruiser";
    car["key"] = "car_1";
    auto upgrade = [](const char* name, const char* key, engine::PlistValue stats) {
        engine::PlistValue u = engine::PlistValue::MakeDict();
        u["name"] = name;
        u["uniqueName"] = key;
        u["priceMoney"] = "400";
        u["priceGold"] = "2";
        u["stats"] = std::move(stats);
        return u;
    };
    engine::PlistValue stats = engine::PlistValue::MakeDict();
    stats["speed"] = "+1";
    stats["grip"] = "-0.5";
    // 'h' is taken as the sign and "eavy" is no number, so this stat is dropped while speed and
    // grip stay.
    stats["weight"] = "heavy";
    car["Upgrades"]["Tyres"].push_back(upgrade("Sport Tyres", "t1", engine::PlistValue::MakeDict()));
    car["Upgrades"]["Engine"].push_back(upgrade("Turbo", "e1", stats));
    // An integer among the dicts is logged as entry 1, counted from zero, and Engine keeps its one
    // good model.
    car["Upgrades"]["Engine"].push_back(7);

    CarModel model;
    model.initWithDic(car);
    EXPECT_EQ(model.carName, "Cruiser");
    EXPECT_EQ(model.carKey, "car_1");
    EXPECT_FALSE(model.isCarBought);
    // Tyres was added first and must stay first; sorting by name would put Engine ahead.
    ASSERT_EQ(model.allUpgradeModelGroups.size(), 2u);
    EXPECT_EQ(model.allUpgradeModelGroups[0].groupName, "Tyres");
    const GenericUpgradeGroupModel& engineGroup = model.allUpgradeModelGroups[1];
    EXPECT_EQ(engineGroup.groupName, "Engine");
    ASSERT_EQ(engineGroup.allUpgradeModels.size(), 1u);
    const GenericUpgradeModel& turbo = engineGroup.allUpgradeModels[0];
    EXPECT_EQ(turbo.upgradeName, "Turbo");
    EXPECT_EQ(turbo.upgradeKey, "e1");
    EXPECT_EQ(turbo.moneyCost, "400");
    EXPECT_EQ(turbo.goldCost, "2");
    EXPECT_EQ(turbo.upgradeValues, (std::map<std::string, float>{{"speed", 1.0f}, {"grip", -0.5f}}));
    EXPECT_TRUE(log.HasError("car 'car_1': upgrade 'e1' stat 'weight' is not a signed number"));
    EXPECT_TRUE(log.HasError("upgrade group 'Engine' entry 1 is integer, not an upgrade dict"));
}
