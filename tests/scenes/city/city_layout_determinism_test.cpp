// City layout: one definition always gives the same layout, a different seed or measurement a different one,
// the digest follows every value, and bad definitions are repaired with one error line per value.
#include <gtest/gtest.h>

#include <set>

#include "city_layout_checks.h"
#include "support/test_support.h"

using namespace scenes;
using namespace citytest;

// Both layouts are generated afresh instead of through LayoutFor, whose cache would return the
// same object twice and make the comparison hold trivially.
TEST(CityLayoutDeterminism, TheSameDefinitionGivesAnEqualLayoutAndDigest) {
    for (const NamedDef& nd : DefTable()) {
        SCOPED_TRACE(nd.name);
        CityLayout a = GenerateCityLayout(nd.def);
        CityLayout b = GenerateCityLayout(nd.def);
        EXPECT_TRUE(a == b);
        EXPECT_EQ(LayoutHash(a), LayoutHash(b));
    }
}

TEST(CityLayoutDeterminism, DifferentSeedsGiveDifferentCities) {
    // The set drops duplicates, so its size matches the number of seeds only if all six digests
    // differ from one another.
    std::set<uint64_t> digests;
    const uint32_t seeds[] = {1, 2, 3, 77, 123456, 0xFFFFFFFFu};
    for (uint32_t seed : seeds) {
        CityDef d;
        d.seed = seed;
        CityLayout c = GenerateCityLayout(d);
        digests.insert(LayoutHash(c));
        // Not only the stored seed: the buildings themselves differ from the default city's.
        if (seed != 1) {
            CityLayout base = GenerateCityLayout(CityDef{});
            // Only the building lists are compared, so the seed kept in the layout's def cannot
            // make this pass by itself.
            EXPECT_FALSE(c.buildings == base.buildings) << "seed " << seed;
        }
    }
    EXPECT_EQ(digests.size(), std::size(seeds));
}

TEST(CityLayoutDeterminism, TheDigestFollowsSmallChanges) {
    const CityLayout base = GenerateCityLayout(CityDef{});
    const uint64_t h = LayoutHash(base);
    // Each edit must really change the base layout, and its indices must exist there: at least 4
    // buildings, 11 nodes, 6 spawn slots, one pickup point and one nav source.
    struct Edit {
        const char* what;
        void (*apply)(CityLayout&);
    };
    const Edit edits[] = {
        {"building height", [](CityLayout& c) { c.buildings[3].height += 0.01f; }},
        {"building colour", [](CityLayout& c) { c.buildings[0].colour.r *= 0.5f; }},
        {"node link", [](CityLayout& c) { c.nodes[10].next.push_back(0); }},
        {"spawn slot heading", [](CityLayout& c) { c.spawnSlots[5].pose.yaw += 90.0f; }},
        {"a pickup point moved to the quest list",
         [](CityLayout& c) {
             // The total number of points stays the same, so the digest has to tell which list
             // holds a pose. The copy comes first because back() refers to the element that
             // pop_back() destroys.
             c.questPoints.push_back(c.pickupPoints.back());
             c.pickupPoints.pop_back();
         }},
        {"nav area", [](CityLayout& c) { c.navSources[0].area = NavArea::Walkable; }},
        {"water surface", [](CityLayout& c) { c.water.surface -= 0.1f; }},
    };
    for (const Edit& e : edits) {
        // A fresh copy for each edit keeps changes from piling up, so a differing digest is due to
        // that edit alone.
        CityLayout c = base;
        e.apply(c);
        // Shows that the edit took effect; without this, a failure of the digest check below could
        // just mean nothing had changed.
        EXPECT_FALSE(c == base) << e.what;
        EXPECT_NE(LayoutHash(c), h) << e.what;
    }
}

TEST(CityLayoutDeterminism, TheDefaultCityIsAboutFourHundredMetresSquare) {
    CityLayout c = GenerateCityLayout(DefaultCityDef());
    EXPECT_EQ(c.blocks.size(), 64u);
    EXPECT_NEAR(c.streetGrid.Width(), 392.0f, 0.01f);
    EXPECT_NEAR(c.streetGrid.Depth(), 392.0f, 0.01f);
    // The upper bound leaves at most 48 m of land beyond the 392 m street grid.
    EXPECT_GT(c.land.Width(), 390.0f);
    EXPECT_LT(c.land.Width(), 440.0f);
    EXPECT_GT(c.buildings.size(), 100u);
}

TEST(CityDefValidation, BadValuesAreRepairedWithOneErrorEach) {
    // One field is spoiled per case; field is also the text the error line must contain.
    struct Case {
        const char* field;
        void (*spoil)(CityDef&);
        bool (*repaired)(const CityDef&);
    };
    const Case cases[] = {
        {"blocksX", [](CityDef& d) { d.blocksX = 3; }, [](const CityDef& d) { return d.blocksX == 8; }},
        {"blocksZ", [](CityDef& d) { d.blocksZ = -1; }, [](const CityDef& d) { return d.blocksZ == 8; }},
        {"blockSize", [](CityDef& d) { d.blockSize = 5.0f; },
         [](const CityDef& d) { return d.blockSize == 24.0f; }},
        {"roadWidth", [](CityDef& d) { d.roadWidth = 4.0f; },
         [](const CityDef& d) { return d.roadWidth >= 2 * d.lanesPerDirection * d.laneWidth; }},
        {"laneWidth", [](CityDef& d) { d.laneWidth = std::nanf(""); },
         [](const CityDef& d) { return std::isfinite(d.laneWidth); }},
        {"sidewalkWidth", [](CityDef& d) { d.sidewalkWidth = 30.0f; },
         [](const CityDef& d) { return d.sidewalkWidth <= d.blockSize / 3.0f; }},
        {"oneWayChance", [](CityDef& d) { d.oneWayChance = 2.0f; },
         [](const CityDef& d) { return d.oneWayChance == 1.0f; }},
        {"waterSide", [](CityDef& d) { d.waterSide = static_cast<WaterSide>(42); },
         [](const CityDef& d) { return d.waterSide == WaterSide::None; }},
        {"nodeSpacing", [](CityDef& d) { d.nodeSpacing = 1.0f; },
         [](const CityDef& d) { return d.nodeSpacing >= 10.0f; }},
        {"spawnSlotSpacing", [](CityDef& d) { d.spawnSlotSpacing = 2.0f; },
         [](const CityDef& d) { return d.spawnSlotSpacing == 6.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Created inside the loop, before generating, so that each case counts only its own
        // errors.
        testing_support::LogCapture log;
        CityDef d;
        c.spoil(d);
        CityLayout layout = GenerateCityLayout(d);
        // Exactly one: repairing a value must not set off a second error in a field checked
        // against it, as roadWidth is against laneWidth.
        EXPECT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.HasError(c.field));
        // The repaired values are read from layout.def, since d still holds the bad one.
        EXPECT_TRUE(c.repaired(layout.def));
        EXPECT_FALSE(layout.buildings.empty());
        EXPECT_FALSE(layout.nodes.empty());
    }
}

TEST(CityDefValidation, TheDefaultDefinitionNeedsNoRepair) {
    testing_support::LogCapture log;
    for (const NamedDef& nd : DefTable()) {
        // Tests that measure against the layout's def rely on this: each named variation runs with
        // the values written in the table, including edge values such as a oneWayChance of exactly
        // 1.
        EXPECT_TRUE(ValidatedCityDef(nd.def) == nd.def) << nd.name;
    }
    EXPECT_TRUE(log.errors().empty());
}
