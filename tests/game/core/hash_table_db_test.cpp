// Lookup by key in property-list tables.
#include "game/core/hash_table_db.h"

#include <gtest/gtest.h>

// Fills one dict and looks keys up through a const and a mutable reference; matching is
// case-sensitive, and an absent key, an empty key or a value that is not a dict gives a null
// pointer.
TEST(HashTableDBTest, FindsExactKeysOnlyAndAnswersNoneOtherwise) {
    engine::PlistValue table = engine::PlistValue::MakeDict();
    table["money"] = 5;
    table["Money"] = 7;
    table["list"] = engine::PlistValue::MakeArray();
    const engine::PlistValue& read = table;

    ASSERT_NE(HashTableDB::getValueForKey(read, "money"), nullptr);
    EXPECT_EQ(HashTableDB::getValueForKey(read, "money")->asInt(), 5);
    EXPECT_EQ(HashTableDB::getValueForKey(read, "Money")->asInt(), 7);
    EXPECT_EQ(HashTableDB::getValueForKey(read, "MONEY"), nullptr);
    EXPECT_EQ(HashTableDB::getValueForKey(read, ""), nullptr);
    EXPECT_EQ(HashTableDB::getValueForKey(*read.find("list"), "money"), nullptr);  // not a dict

    *HashTableDB::getValueForKey(table, "money") = 9;
    // The mutable lookup points into the table itself, so the write shows here.
    EXPECT_EQ(table.find("money")->asInt(), 9);
}
