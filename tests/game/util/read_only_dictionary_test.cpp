// The read-only and two-level dictionaries.
#include "game/util/read_only_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "game/util/multi_key_dictionary.h"
#include "game/util/value_object.h"

// A ReadOnlyDictionary keeps no entries of its own: reads pass through to the map it was built on,
// and each writing call throws NotSupportedError and leaves that map as it was. A
// MultiKeyDictionary maps a first key to an inner dictionary, which is created when the first key
// is read with brackets but not when ContainsKey asks. A ValueObject is a holder for a std::any
// that may be empty.
TEST(ReadOnlyDictionaryTest, ReadsGoToTheWrappedDictionaryAndSeeItsLaterChanges) {
    std::unordered_map<std::string, int> source{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(source);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_TRUE(view.ContainsKey("a"));
    source["b"] = 2;  // changed through the wrapped dictionary
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_EQ(view["b"], 2);
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(view.TryGetValue("c", value));
    // A failed lookup leaves the caller's variable as it was, here still 2 from the key "b".
    EXPECT_EQ(value, 2);
    EXPECT_THROW(view["c"], std::out_of_range);
    EXPECT_TRUE(view.Contains({"a", 1}));
    // The value has to match as well as the key.
    EXPECT_FALSE(view.Contains({"a", 2}));
    EXPECT_EQ(view.Keys().size(), 2u);
    int sum = 0;
    for (auto& [k, v] : view) sum += v;
    EXPECT_EQ(sum, 3);

    std::vector<std::pair<std::string, int>> target(4);
    view.CopyTo(target, 1);
    EXPECT_EQ(target[0].first, "");
    // The map's order is unspecified, so the sum 1 + 2 is checked and not which entry landed in
    // which slot.
    EXPECT_EQ(target[1].second + target[2].second, 3);
    // Two entries from index 3 would need slots 3 and 4, but the target ends at 3.
    EXPECT_THROW(view.CopyTo(target, 3), std::out_of_range);
}

TEST(ReadOnlyDictionaryTest, EveryMutatorFailsAndChangesNothing) {
    std::unordered_map<std::string, int> source{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(source);
    const std::function<void()> mutators[] = {
        [&] { view.Add("b", 2); }, [&] { view.Add(std::pair<std::string, int>("b", 2)); },
        [&] { view.Remove("a"); }, [&] { view.Remove(std::pair<std::string, int>("a", 1)); },
        [&] { view.Clear(); },     [&] { view.Set("a", 5); },
    };
    for (const auto& mutate : mutators) {
        try {
            mutate();
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << "a mutator did not fail";
        } catch (const NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    }
    EXPECT_EQ(source, (std::unordered_map<std::string, int>{{"a", 1}}));
}

TEST(MultiKeyDictionaryTest, AskingNeverCreatesButReadingByTheFirstKeyDoes) {
    MultiKeyDictionary<std::string, int, float> table;
    EXPECT_FALSE(table.ContainsKey("speed", 1));
    EXPECT_FALSE(table.ContainsKey("speed"));  // still no inner dictionary
    // Reading with brackets inserts an empty inner dictionary, so the same ContainsKey question
    // now gets the opposite answer.
    EXPECT_TRUE(table["speed"].empty());
    EXPECT_TRUE(table.ContainsKey("speed"));
    EXPECT_FALSE(table.ContainsKey("speed", 1));
    table["speed"][1] = 2.5f;
    EXPECT_TRUE(table.ContainsKey("speed", 1));
    EXPECT_FALSE(table.ContainsKey("speed", 2));
    // The size counts first keys, and asking for the absent second key 2 added nothing.
    EXPECT_EQ(table.size(), 1u);
}

TEST(ValueObjectTest, HoldsAnyValueOrNothing) {
    ValueObject empty;
    EXPECT_FALSE(empty.val.has_value());
    ValueObject number(std::any(3));
    // any_cast needs the exact stored type and throws for any other.
    EXPECT_EQ(std::any_cast<int>(number.val), 3);
}
