// List and array helpers: shuffling, random picks (never past the end), counting and visiting.
#include "game/util/shuffle_list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/util/array_extensions.h"
#include "support/test_support.h"

// Random results are checked here by what must hold for every draw, not by an expected order.
// Shuffling and picking work on the caller's list, and picking from an empty list throws
// std::out_of_range, while the array version of the pick logs an error and returns a default
// value. The one draw that could run past the end of an array is searched for and replayed on
// purpose.
TEST(ShuffleListExtensionsTest, ShuffleKeepsEveryElement) {
    // 0 and 1 are the sizes with nothing to swap.
    for (size_t n : {0u, 1u, 2u, 9u}) {
        std::vector<int> list(n);
        for (size_t i = 0; i < n; ++i) list[i] = static_cast<int>(i);
        ShuffleListExtensions::Shuffle(list);
        // The numbers 0 to n - 1 are all different, so if the sorted copy equals that sequence,
        // nothing was lost or doubled.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(sorted[i], static_cast<int>(i));
    }
}

TEST(ShuffleListExtensionsTest, RandomPicksStayInsideAndEmptyListsFailWithAMessage) {
    engine::Random::InitState(7);
    std::vector<std::string> list{"a", "b", "c"};
    for (int i = 0; i < 50; ++i) {
        const std::string& item = ShuffleListExtensions::RandomItem(list);
        EXPECT_TRUE(item == "a" || item == "b" || item == "c");
    }
    std::string removed = ShuffleListExtensions::RemoveRandom(list);
    EXPECT_EQ(list.size(), 2u);
    // The three strings differ, so a count of 0 shows that the returned item is the one taken out
    // of the list.
    EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);

    std::vector<int> empty;
    try {
        ShuffleListExtensions::RandomItem(empty);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        ShuffleListExtensions::RemoveRandom(empty);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
}

TEST(ArrayExtensionsTest, CountAndVisitInOrder) {
    const std::array<int, 5> numbers{1, 2, 3, 4, 5};
    EXPECT_EQ(ArrayExtensions::Count(numbers, [](int n) { return n % 2 == 1; }), 3);
    std::vector<int> seen;
    std::array<int, 5> copy = numbers;
    ArrayExtensions::ForEach(copy, [&](int n) { seen.push_back(n); });
    // This visitor takes a reference and changes the array, so 5 becomes 50. The values in seen
    // were copied earlier and stay as they were.
    ArrayExtensions::ForEachComponent(copy, [&](int& n) { n *= 10; });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(copy[4], 50);
}

TEST(ArrayExtensionsTest, RandomNeverReturnsTheIndexEqualToTheLength) {
    // The engine's uniform number reaches exactly 1 once in 2^24 draws: find such a draw for a fixed seed,
    // then pick from an array with that draw.
    engine::Random::InitState(11);
    // Counts the draws that come before the one equal to 1.
    uint64_t before = 0;
    while (engine::Random::value() != 1.0f) ++before;
    engine::Random::InitState(11);
    // Each skipped integer stands for one uniform draw, so the next draw is the 1 found above.
    for (uint64_t i = 0; i < before; ++i) engine::Random::NextUInt();
    const std::vector<int> items{10, 20, 30};
    // 1 * 3 gives index 3, one past the end, so the pick has to be held at the last item.
    EXPECT_EQ(ArrayExtensions::random(items), 30);

    testing_support::LogCapture log;
    // With nothing to choose from, the result is a default-constructed int.
    EXPECT_EQ(ArrayExtensions::random(std::vector<int>{}), 0);
    EXPECT_TRUE(log.HasError("the array is empty"));
}
