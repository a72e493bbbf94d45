// The arena city's district comes from the chosen arena's key: the same key always gives the same city,
// different keys give different cities with their own start points, and the key's seed stays in range.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenes/city/city_def.h"
#include "scenes/city/city_generator.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace {

TEST(ArenaCityTest, EachArenaKeyGivesItsOwnStableDistrictAndStart) {
    std::set<uint32_t> seeds;
    std::set<std::pair<int, int>> starts;
    for (const std::string key : {"0-0", "0-1", "0-2", "1-0", "1-1"}) {
        const uint32_t seed = scenes::ArenaCitySeed(key);
        EXPECT_EQ(seed, scenes::ArenaCitySeed(key)) << key;
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 1000000u);
        seeds.insert(seed);
        scenes::CityDef def = scenes::DefaultCityDef();
        def.seed = seed;
        const scenes::CityLayout layout = scenes::GenerateCityLayout(def);
        const engine::Vector3 start = scenes::ArenaCityStart(layout, seed).position;
        starts.emplace(static_cast<int>(start.x * 10), static_cast<int>(start.z * 10));
    }
    EXPECT_EQ(seeds.size(), 5u);
    EXPECT_GE(starts.size(), 3u) << "most arenas start the player somewhere else";
    EXPECT_EQ(scenes::kArenaCityScene.name, std::string("GamePlay_Dask_New 2"));
    EXPECT_TRUE(scenes::kArenaCityScene.arena && scenes::kArenaCityScene.openWorld);
}

}  // namespace
