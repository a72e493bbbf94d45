// PlistValue: dict key order and lookup after edits, kind-safe accessors, paths, equality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/plist.h"
#include "support/test_support.h"

using engine::PlistValue;
using Kind = engine::PlistValue::Kind;
using testing_support::LogCapture;

namespace {

// Builds PlistValue trees in memory and reads them back, pinning down what callers may rely on
// after edits, on wrong kinds and in comparisons. DictOf sets its pairs one after another, so a
// dict's key order is the order they are written in. Lookups through find, at and findPath return
// a pointer into the tree, or nullptr for a miss, so a result is dereferenced directly just where
// the entry must exist. The as... accessors return the stored value, or a fallback when the kind
// does not match.
PlistValue DictOf(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
    PlistValue d = PlistValue::MakeDict();
    for (auto& [k, v] : entries) d.set(k, v);
    return d;
}

TEST(PlistValueDict, KeepsInsertionOrderThroughSetIndexAndErase) {
    PlistValue d = PlistValue::MakeDict();
    d.set("money", 100);
    d.set("selectedLevel", "1-1");
    d.set("equippedCar", "vehicle_0");
    d["isBought"] = PlistValue::MakeDict();
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"money", "selectedLevel", "equippedCar", "isBought"}));

    d.set("money", 250);  // replaces in place
    d["selectedLevel"] = "2-3";
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"money", "selectedLevel", "equippedCar", "isBought"}));
    EXPECT_EQ(d.find("money")->asInt(), 250);
    EXPECT_EQ(d.find("selectedLevel")->asString(), "2-3");

    EXPECT_TRUE(d["equippedRobot"].isNull());  // a missing key is appended as Null
    EXPECT_EQ(d.keys().back(), "equippedRobot");
    // The lookup of a missing key through operator[] grew the dict from four entries to five. Code
    // that must not change the dict has to look with find or has.
    EXPECT_EQ(d.size(), 5u);

    EXPECT_TRUE(d.erase("selectedLevel"));
    // The result of erase tells whether the key was there, so a second erase of the same key
    // returns false and changes nothing.
    EXPECT_FALSE(d.erase("selectedLevel"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"money", "equippedCar", "isBought", "equippedRobot"}));
    EXPECT_EQ(d.find("equippedCar")->asString(),
              "vehicle_0");  // entries after the erased one are still found
    EXPECT_TRUE(d.find("isBought")->isDict());
    EXPECT_FALSE(d.has("selectedLevel"));
}

TEST(PlistValueDict, LookupStaysRightAfterManyErasesAndAppends) {
    PlistValue d = PlistValue::MakeDict();
    for (int i = 0; i < 200; ++i) d.set("k" + std::to_string(i), i);
    // Removes k0, k3, up to k198, which is 67 keys, and leaves 133 whose positions have shifted.
    for (int i = 0; i < 200; i += 3) ASSERT_TRUE(d.erase("k" + std::to_string(i)));
    for (int i = 0; i < 200; i += 3) d.set("k" + std::to_string(i), -i);  // back in, at the end

    std::vector<std::string> keys = d.keys();
    ASSERT_EQ(keys.size(), 200u);
    // k0 was erased and added again, so the first survivor, k1, now leads. The re-added keys
    // follow k199 and end with k198.
    EXPECT_EQ(keys.front(), "k1");
    EXPECT_EQ(keys.back(), "k198");
    for (int i = 0; i < 200; ++i) {
        const PlistValue* v = d.find("k" + std::to_string(i));
        ASSERT_NE(v, nullptr) << i;
        // k9 must read -9 and k10 must read 10. A lookup still using a position from before the
        // erases would return a neighbour's value here.
        EXPECT_EQ(v->asInt(), i % 3 == 0 ? -i : i) << i;
    }
}

TEST(PlistValueDict, KeysAreCaseSensitiveAndExact) {
    PlistValue d = DictOf({{"Cars", 1}, {"cars", 2}, {"", 3}});
    EXPECT_EQ(d.find("Cars")->asInt(), 1);
    EXPECT_EQ(d.find("cars")->asInt(), 2);
    // The empty string is an ordinary key, not a miss.
    EXPECT_EQ(d.find("")->asInt(), 3);
    EXPECT_EQ(d.find("CARS"), nullptr);
    // A prefix of a stored key does not match it.
    EXPECT_EQ(d.find("Car"), nullptr);
}

TEST(PlistValueAccessors, WrongKindGivesTheDefault) {
    struct Case {
        PlistValue value;
        int32_t asInt;
        double asReal;
        bool asBool;
        std::string asString;
    };
    // The integer 7 also reads as the real 7.0, the one conversion in this table. Each other
    // mismatch yields the fallback.
    const Case cases[] = {
        {PlistValue(7), 7, 7.0, false, "d"},
        {PlistValue(-2.5), -1, -2.5, false, "d"},  // a real is not silently truncated to an integer
        {PlistValue(true), -1, -1.0, true, "d"},
        {PlistValue("42"), -1, -1.0, false, "42"},  // text is not converted to a number
        {PlistValue(), -1, -1.0, false, "d"},
        {PlistValue::MakeDict(), -1, -1.0, false, "d"},
        {PlistValue::MakeDate(10.0), -1, -1.0, false, "d"},  // a date is not a real
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlistValue::KindName(c.value.kind()));
        // The fallbacks -1, -1.0 and "d" differ from the stored values, so a returned default
        // cannot be mistaken for content.
        EXPECT_EQ(c.value.asInt(-1), c.asInt);
        EXPECT_EQ(c.value.asReal(-1.0), c.asReal);
        EXPECT_EQ(c.value.asBool(false), c.asBool);
        EXPECT_EQ(c.value.asString("d"), c.asString);
    }
    EXPECT_EQ(PlistValue::MakeDate(12.5).asDate(), 12.5);
    EXPECT_EQ(PlistValue::MakeData({1, 2, 3}).asData(), (std::vector<uint8_t>{1, 2, 3}));
    // asData takes no fallback here; the wrong kind gives an empty vector.
    EXPECT_TRUE(PlistValue(1).asData().empty());
}

TEST(PlistValueAccessors, ContainerCallsOnTheWrongKindAreSafe) {
    LogCapture log;
    PlistValue text("abc");
    text["key"] = 5;  // a mistake: logged, and the string is untouched
    text.set("key", 5);
    text.push_back(1);
    EXPECT_EQ(text.asString(), "abc");
    // One error for each of the three attempted edits: the index assignment, set and push_back.
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_TRUE(log.HasError("string"));

    EXPECT_EQ(text.find("key"), nullptr);
    EXPECT_EQ(text.at(0), nullptr);
    EXPECT_EQ(text.size(), 0u);
    EXPECT_TRUE(text.keys().empty());
    EXPECT_FALSE(text.erase("key"));

    PlistValue list;  // Null turns into the container its first use asks for
    list.push_back("a");
    EXPECT_TRUE(list.isArray());
    PlistValue table;
    // The first index turns the Null table into a dict and appends x as Null. The second does the
    // same to x, and the assignment then stores 1 under y.
    table["x"]["y"] = 1;
    EXPECT_TRUE(table.isDict());
    EXPECT_EQ(table.findPath("x/y")->asInt(), 1);

    EXPECT_EQ(list.at(1), nullptr);
    ASSERT_NE(list.at(0), nullptr);
    EXPECT_EQ(list.at(0)->asString(), "a");
}

TEST(PlistValuePath, FollowsDictsAndArrayIndices) {
    PlistValue cars = PlistValue::MakeArray();
    cars.push_back(DictOf({{"key", "car_0"}}));
    cars.push_back(DictOf({{"key", "car_1"}, {"Upgrades", DictOf({{"engine", PlistValue::MakeArray()}})}}));
    PlistValue root = DictOf({{"Cars", DictOf({{"allCars", cars}})}, {"7", "seven"}});

    struct Case {
        const char* path;
        const PlistValue* expected;
    };
    // The expected pointers are taken from inside root, because findPath must return the node
    // itself and the local cars is a different object.
    const PlistValue* allCars = root.find("Cars")->find("allCars");
    // The misses cover an index one past the end, steps that are not whole non-negative numbers, a
    // key missing halfway, a step into a string and a key in the wrong case.
    const Case cases[] = {
        {"", &root},
        {"Cars/allCars", allCars},
        {"Cars/allCars/0/key", allCars->at(0)->find("key")},
        {"Cars/allCars/1/Upgrades/engine", allCars->at(1)->findPath("Upgrades/engine")},
        {"7", root.find("7")},  // a number names a key in a dict
        {"Cars/allCars/2", nullptr},
        {"Cars/allCars/-1", nullptr},
        {"Cars/allCars/x", nullptr},
        {"Cars/allCars/0x", nullptr},
        {"Cars/missing/key", nullptr},
        {"Cars/allCars/0/key/deeper", nullptr},
        {"cars/allCars", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(root.findPath(c.path), c.expected) << c.path;
}

TEST(PlistValueEquality, ComparesKindAndContentsNotKeyOrder) {
    PlistValue a = DictOf({{"x", 1}, {"y", DictOf({{"z", "t"}})}});
    PlistValue b = DictOf({{"y", DictOf({{"z", "t"}})}, {"x", 1}});
    EXPECT_EQ(a, b);

    PlistValue c = a;
    // The edit is two levels down on purpose. If the copy shared y with a, both would change and
    // still compare equal.
    c["y"]["z"] = "u";
    EXPECT_FALSE(a == c);
    PlistValue d = a;
    d["extra"] = 0;
    EXPECT_FALSE(a == d);
    // Compared in both directions, since a check that merely finds each left-hand key on the right
    // would accept a == d.
    EXPECT_FALSE(d == a);

    // Equal numbers of different kinds are unequal, even though asReal would read 1.0 from both.
    EXPECT_FALSE(PlistValue(1) == PlistValue(1.0));
    EXPECT_FALSE(PlistValue(1.0) == PlistValue::MakeDate(1.0));
    EXPECT_FALSE(PlistValue::MakeArray() == PlistValue::MakeDict());
    EXPECT_FALSE(PlistValue("1") == PlistValue(1));
    EXPECT_EQ(PlistValue::MakeData({0, 255}), PlistValue::MakeData({0, 255}));
    EXPECT_FALSE(PlistValue::MakeData({0, 255}) == PlistValue::MakeData({0}));

    PlistValue l1 = PlistValue::MakeArray(), l2 = PlistValue::MakeArray();
    l1.push_back(1);
    l1.push_back(2);
    l2.push_back(2);
    l2.push_back(1);
    EXPECT_FALSE(l1 == l2);  // arrays are ordered
}

}  // namespace
