// City definition defaults and the repair of values the generator cannot build from.
#include "scenes/city/city_def.h"

#include <cmath>

#include "engine/core/debug.h"

namespace scenes {
namespace {

// Each Fix* logs one error line when it replaces a value.
void FixInt(int& value, int lo, int hi, const char* name) {
    if (value < lo) {
        engine::Debug::LogError("CityDef.{} = {} is below {}; using {}", name, value, lo, lo);
        value = lo;
    } else if (value > hi) {
        engine::Debug::LogError("CityDef.{} = {} is above {}; using {}", name, value, hi, hi);
        value = hi;
    }
}

void FixFloat(float& value, float lo, float hi, const char* name) {
    if (!std::isfinite(value)) {
        engine::Debug::LogError("CityDef.{} is not a number; using {}", name, lo);
        value = lo;
    } else if (value < lo) {
        engine::Debug::LogError("CityDef.{} = {} is below {}; using {}", name, value, lo, lo);
        value = lo;
    } else if (value > hi) {
        engine::Debug::LogError("CityDef.{} = {} is above {}; using {}", name, value, hi, hi);
        value = hi;
    }
}

}  // namespace

CityDef DefaultCityDef() { return CityDef{}; }

const char* WaterSideName(WaterSide side) {
    switch (side) {
        case WaterSide::None:
            return "None";
        case WaterSide::North:
            return "North";
        case WaterSide::South:
            return "South";
        case WaterSide::East:
            return "East";
        case WaterSide::West:
            return "West";
    }
    return "?";
}

CityDef ValidatedCityDef(const CityDef& in) {
    CityDef d = in;
    FixInt(d.blocksX, 8, 64, "blocksX");
    FixInt(d.blocksZ, 8, 64, "blocksZ");
    FixFloat(d.blockSize, 24.0f, 120.0f, "blockSize");
    FixInt(d.lanesPerDirection, 1, 3, "lanesPerDirection");
    FixFloat(d.laneWidth, 2.5f, 5.0f, "laneWidth");
    // The carriageway must hold every lane of a two-way street.
    float lanesWidth = 2.0f * static_cast<float>(d.lanesPerDirection) * d.laneWidth;
    FixFloat(d.roadWidth, lanesWidth, 40.0f, "roadWidth");
    // A sidewalk wider than a third of the block leaves no lot for buildings.
    FixFloat(d.sidewalkWidth, 2.0f, d.blockSize / 3.0f, "sidewalkWidth");
    FixFloat(d.kerbHeight, 0.0f, 0.5f, "kerbHeight");
    FixFloat(d.crossingWidth, 1.5f, 6.0f, "crossingWidth");
    FixFloat(d.crossingSetback, 0.0f, 5.0f, "crossingSetback");
    // Each side of a street needs a stretch of sidewalk between its two crossings for slots and lamps.
    float crossingsRoom = d.blockSize - 2.0f * (d.crossingWidth + d.crossingSetback) - 8.0f;
    if (crossingsRoom < 0.0f) {
        engine::Debug::LogError(
            "CityDef crossings ({} m wide, {} m from the junction) leave no sidewalk on a {} m "
            "block; using 3 m and 1 m",
            d.crossingWidth, d.crossingSetback, d.blockSize);
        d.crossingWidth = 3.0f;
        d.crossingSetback = 1.0f;
    }
    FixFloat(d.oneWayChance, 0.0f, 1.0f, "oneWayChance");
    FixFloat(d.midBlockCrossingChance, 0.0f, 1.0f, "midBlockCrossingChance");
    FixFloat(d.midBlockCrossingMinLength, 20.0f, 1000.0f, "midBlockCrossingMinLength");
    if (d.waterSide < WaterSide::None || d.waterSide > WaterSide::West) {
        engine::Debug::LogError("CityDef.waterSide {} is unknown; using None", static_cast<int>(d.waterSide));
        d.waterSide = WaterSide::None;
    }
    FixFloat(d.waterWidth, 5.0f, 500.0f, "waterWidth");
    FixFloat(d.quayWidth, 2.0f, 40.0f, "quayWidth");
    FixFloat(d.waterLevel, -10.0f, -0.2f, "waterLevel");
    FixFloat(d.edgeMargin, 0.0f, 100.0f, "edgeMargin");
    int blocks = d.blocksX * d.blocksZ;
    FixInt(d.parkCount, 0, blocks / 4, "parkCount");
    FixInt(d.plazaCount, 0, blocks / 4, "plazaCount");
    FixFloat(d.minBuildingHeight, 3.0f, 200.0f, "minBuildingHeight");
    FixFloat(d.maxBuildingHeight, d.minBuildingHeight, 300.0f, "maxBuildingHeight");
    FixFloat(d.alleyWidth, 0.5f, 6.0f, "alleyWidth");
    FixFloat(d.roofThickness, 0.05f, 2.0f, "roofThickness");
    // A car waits at a stop node before the crossing, so the first node sits past the crossing.
    float stopDistance = d.roadWidth * 0.5f + d.crossingSetback + d.crossingWidth + 2.0f;
    FixFloat(d.nodeSpacing, stopDistance < 10.0f ? 10.0f : stopDistance, 100.0f, "nodeSpacing");
    FixFloat(d.spawnSlotSpacing, 6.0f, 50.0f, "spawnSlotSpacing");
    FixFloat(d.lampSpacing, 8.0f, 100.0f, "lampSpacing");
    FixFloat(d.pickupSpacing, 8.0f, 100.0f, "pickupSpacing");
    FixInt(d.questPointCount, 0, 200, "questPointCount");
    FixFloat(d.questPointSeparation, 0.0f, 500.0f, "questPointSeparation");
    FixInt(d.missionCount, 0, 100, "missionCount");
    FixInt(d.missionSpawnCount, 0, 12, "missionSpawnCount");
    return d;
}

}  // namespace scenes
