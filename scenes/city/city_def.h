// The measurements and the seed a city is generated from, with usable defaults (an 8x8 grid of 40 m blocks,
// about 400 x 400 m of streets with a water front on the north edge) and the check that repairs bad values.
#pragma once

#include <cstdint>

namespace scenes {

// Which edge of the city meets the water. North is the +Z edge, East the +X edge.
enum class WaterSide { None, North, South, East, West };

struct CityDef {
    uint32_t seed = 1;  // the same seed (and the same values below) gives the same city

    // Street grid.
    int blocksX = 8;               // blocks along X, at least 8
    int blocksZ = 8;               // blocks along Z, at least 8
    float blockSize = 40.0f;       // m, side of a block kerb to kerb (its sidewalk ring included), 24..120
    float roadWidth = 8.0f;        // m, carriageway from kerb to kerb
    int lanesPerDirection = 1;     // lanes each way on a two-way street (a one-way street has twice as many)
    float laneWidth = 3.5f;        // m
    float sidewalkWidth = 4.0f;    // m, from the kerb to the lot behind it
    float kerbHeight = 0.15f;      // m, sidewalks, lots, parks and the quay stand this high above the road
    float crossingWidth = 3.0f;    // m, the zebra crossing measured along the road
    float crossingSetback = 1.0f;  // m, between the junction box and the crossing
    // Crossings in the middle of blocks, with signal heads of their own that only pedestrians heed: a
    // segment at least midBlockCrossingMinLength long gets one with midBlockCrossingChance.
    float midBlockCrossingChance = 0.3f;
    float midBlockCrossingMinLength = 36.0f;  // m
    float oneWayChance = 0.25f;  // chance that an inner street is one-way (the outer ring never is)

    // Water front.
    WaterSide waterSide = WaterSide::North;
    float waterWidth = 40.0f;  // m, the strip of water beyond the quay
    float quayWidth = 8.0f;    // m, the promenade between the outer sidewalk and the water
    float waterLevel = -1.5f;  // m, the water surface (below the quay top)
    float edgeMargin = 10.0f;  // m of grass beyond the outer sidewalk on the land edges

    // Blocks and buildings.
    int parkCount = 2;                // blocks given to parks
    int plazaCount = 1;               // paved blocks with a fountain
    float minBuildingHeight = 8.0f;   // m
    float maxBuildingHeight = 60.0f;  // m, reached only near the centre
    float alleyWidth = 2.0f;          // m between neighbouring buildings of a block
    float roofThickness = 0.3f;       // m, the flat roof slab on top of each building

    // Traffic and markers.
    float nodeSpacing = 12.0f;  // m, the longest stretch between two road nodes (at least 10)
    // m between police slots along a street side (6..50). The police look for a free slot 10..15 m from the
    // player and out of view, so slots stand close enough that every street spot has several in that ring.
    float spawnSlotSpacing = 8.0f;
    float lampSpacing = 20.0f;           // m between lamp posts along a sidewalk
    float pickupSpacing = 20.0f;         // m between pickup spawn points along a sidewalk
    int questPointCount = 15;            // points the quests pick their legs from (five quests of three)
    float questPointSeparation = 50.0f;  // m, quest points keep at least this far apart when the city allows
    int missionCount = 10;               // mission sites (a player position and enemy spawn points each)
    int missionSpawnCount = 6;           // enemy spawn points per mission site

    bool operator==(const CityDef&) const = default;
};

// The defaults above, spelled out for call sites that start from a definition and change a few values.
CityDef DefaultCityDef();

// The definition with every value the generator cannot use replaced by the nearest usable one; one error line
// names each replaced value ("CityDef.blocksX = 3 is below 8; using 8").
CityDef ValidatedCityDef(const CityDef& def);

const char* WaterSideName(WaterSide side);

}  // namespace scenes
