// City layout, ground: buildings keep off streets, sidewalks and each other and carry their roofs; police
// spawn slots stand by the kerb beside a lane every 30..50 m; every marker the game places things at stands
// on walking ground and apart from the others; the water front and the navigation sources fit the streets.
// Every invariant runs over the table of definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "city_layout_checks.h"

using namespace scenes;
using namespace citytest;

// Checks the geometry of generated cities, mostly as rectangles and points on the x-z plane. Each
// test takes its layout from city(), which generates it on first use and then shares it between
// tests, so a test must treat it as read-only. The cache is keyed by name alone: two table entries
// with one name would both be tested against the first one's city. Tests typically collect the
// rectangles of one kind with the helpers, then check footprints or marker positions against them.
class CityGround : public ::testing::TestWithParam<NamedDef> {
protected:
    const CityLayout& city() { return LayoutFor(GetParam()); }
};

// The definition's name becomes the suffix of the test name, so gtest needs it to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Defs, CityGround, ::testing::ValuesIn(DefTable()),
                         [](const auto& info) { return info.param.name; });

TEST_P(CityGround, NoBuildingOverlapsAStreetASidewalkTheWaterOrAnotherBuilding) {
    const CityLayout& c = city();
    std::vector<Rect> forbidden = RoadRects(c);
    for (const Sidewalk& s : c.sidewalks) forbidden.push_back(s.rect);
    for (const Crossing& x : c.crossings) forbidden.push_back(x.rect);
    for (const Rect& m : c.margins) forbidden.push_back(m);
    for (const OpenSpace& o : c.openSpaces) forbidden.push_back(o.rect);
    if (c.water.present) forbidden.push_back(c.water.water), forbidden.push_back(c.water.quay);
    for (size_t i = 0; i < c.buildings.size(); ++i) {
        const Building& b = c.buildings[i];
        EXPECT_FALSE(OverlapsAny(forbidden, b.footprint)) << "building " << i;
        // Starting at i + 1 visits each pair once and never compares a building with itself.
        for (size_t k = i + 1; k < c.buildings.size(); ++k)
            EXPECT_FALSE(b.footprint.Overlaps(c.buildings[k].footprint, 0.0f)) << i << " and " << k;
        const Rect& lot = c.blocks[b.block].lot;
        // Both rectangles are axis-aligned, so two opposite corners inside the lot put the whole
        // footprint inside.
        EXPECT_TRUE(lot.Contains(b.footprint.minX, b.footprint.minZ) &&
                    lot.Contains(b.footprint.maxX, b.footprint.maxZ));
        EXPECT_EQ(c.blocks[b.block].kind, BlockKind::Buildings);
    }
}

TEST_P(CityGround, BuildingsVaryAndEachCarriesAFlatRoof) {
    const CityLayout& c = city();
    // Roofs and buildings are parallel lists. The loop indexes both with i, so a size mismatch has
    // to stop the test here.
    ASSERT_EQ(c.roofs.size(), c.buildings.size());
    std::set<std::tuple<float, float, float>> colours;
    std::map<int, engine::Color> byPalette;  // one colour per palette index, so one material each
    float lo = 1e9f, hi = 0;
    for (size_t i = 0; i < c.buildings.size(); ++i) {
        const Building& b = c.buildings[i];
        const Roof& r = c.roofs[i];
        EXPECT_EQ(r.building, static_cast<int>(i));
        EXPECT_TRUE(r.rect == b.footprint);
        // Compared exactly: the roof has to start at the very height stored in the building, with
        // no gap or rounding.
        EXPECT_EQ(r.bottom, b.height);
        EXPECT_NEAR(r.top - r.bottom, c.def.roofThickness, 1e-3f);
        EXPECT_GE(b.height, c.def.minBuildingHeight - kEps);
        EXPECT_LE(b.height, c.def.maxBuildingHeight + kEps);
        EXPECT_GE(std::min(b.footprint.Width(), b.footprint.Depth()), 3.0f);
        colours.insert({b.colour.r, b.colour.g, b.colour.b});
        // emplace leaves an existing entry alone. The first building of a palette index records
        // its colour, and later ones with that index must match it.
        auto [it, fresh] = byPalette.emplace(b.palette, b.colour);
        EXPECT_TRUE(fresh || it->second == b.colour) << "building " << i;
        lo = std::min(lo, b.height), hi = std::max(hi, b.height);
    }
    EXPECT_GT(colours.size(), 8u);
    // Heights must use more than 40 percent of the permitted range; limits of 10 and 30 m, for
    // example, would ask for a spread above 8 m.
    EXPECT_GT(hi - lo, (c.def.maxBuildingHeight - c.def.minBuildingHeight) * 0.4f);
    // Parks and plazas exist as asked and hold no buildings.
    int parks = 0, plazas = 0;
    // The conditional picks which counter to increment; any kind other than Park counts as a
    // plaza.
    for (const OpenSpace& o : c.openSpaces) (o.kind == BlockKind::Park ? parks : plazas)++;
    EXPECT_EQ(parks, c.def.parkCount);
    EXPECT_EQ(plazas, c.def.plazaCount);
}

TEST_P(CityGround, SpawnSlotsStandByTheKerbBesideALaneFacingItsTraffic) {
    const CityLayout& c = city();
    std::vector<Rect> roads = RoadRects(c);
    std::vector<Rect> walks = SidewalkRects(c);
    ASSERT_FALSE(c.spawnSlots.empty());
    for (size_t i = 0; i < c.spawnSlots.size(); ++i) {
        const SpawnSlot& s = c.spawnSlots[i];
        const auto& p = s.pose.position;
        EXPECT_FALSE(InsideAny(roads, p.x, p.z, -0.3f)) << "slot " << i << " is on the road";
        EXPECT_TRUE(InsideAny(walks, p.x, p.z, 0.3f))
            << "slot " << i << " is off the sidewalk at " << p.x << ", " << p.z;
        // The nearest lane anywhere: beside the slot (not past its ends), within the road and the sidewalk,
        // driving the way the slot faces.
        float best = 1e9f, bestT = 0;
        const Lane* lane = nullptr;
        for (const RoadSegment& seg : c.segments) {
            for (const Lane& l : seg.lanes) {
                float t;
                float d = DistanceToSegment(p, l.points.front(), l.points.back(), &t);
                if (d < best) best = d, bestT = t, lane = &l;
            }
        }
        ASSERT_NE(lane, nullptr);
        EXPECT_GT(bestT, 0.0f);
        EXPECT_LT(bestT, 1.0f);
        EXPECT_LE(best, c.def.roadWidth * 0.5f + c.def.sidewalkWidth) << "slot " << i;
        engine::Vector3 dir = lane->points.back() - lane->points.front();
        engine::Vector3 f = s.pose.Forward();
        float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        EXPECT_GT((f.x * dir.x + f.z * dir.z) / len, 0.999f) << "slot " << i;
        EXPECT_EQ(p.y, c.kerbHeight);
    }
}

TEST_P(CityGround, SpawnSlotsFollowEachOtherCloselyAlongEveryStreetSide) {
    const CityLayout& c = city();
    const float spacing = c.def.spawnSlotSpacing;
    const float ends =
        2.0f * (std::max(c.def.crossingSetback + c.def.crossingWidth + 0.5f, c.def.sidewalkWidth) + 2.2f);
    // Group by street side: the street and the kerb line the slot stands behind.
    std::map<std::pair<int, int>, std::vector<float>> sides;
    for (const SpawnSlot& s : c.spawnSlots) {
        const RoadSegment& seg = c.segments[s.segment];
        bool alongX = c.streets[seg.street].axis == StreetAxis::X;
        int sideKey = (s.side == Compass::North || s.side == Compass::East) ? 1 : -1;
        sides[{seg.street, sideKey}].push_back(alongX ? s.pose.position.x : s.pose.position.z);
    }
    for (auto& [key, along] : sides) {
        std::sort(along.begin(), along.end());
        for (size_t i = 1; i < along.size(); ++i) {
            float gap = along[i] - along[i - 1];
            // Two cars' room never overlaps; across a junction the gap holds both free ends of the sides
            // (clear of the crossings and the corners) and the road, and a slot moved off a crossing 3 m.
            EXPECT_GE(gap, 4.4f - kEps) << "street " << key.first;
            EXPECT_LE(gap, std::min(50.0f, 2.0f * spacing + ends + c.def.roadWidth + 3.0f) + kEps)
                << "street " << key.first;
        }
    }
    EXPECT_EQ(sides.size(), 2 * c.streets.size());
}

TEST_P(CityGround, AlmostEveryStreetSpotHasSlotsInThePoliceSearchRing) {
    // The police take a free slot more than 10 m and at most 15 m from the player and out of view (and
    // search again 0.05 s later when there is none). Sampled every metre along the middle of every road and
    // of every sidewalk: nearly every spot has a slot in that ring, most have two or more (one of them
    // usually out of view); the few without lie near the city's outer corners and the mid-block crossings.
    const CityLayout& c = city();
    if (c.def.spawnSlotSpacing > 12.0f) GTEST_SKIP() << "sparse slots by definition";
    int spots = 0, withOne = 0, withTwo = 0;
    const float walk = c.def.roadWidth * 0.5f + c.def.sidewalkWidth * 0.5f;
    for (const RoadSegment& seg : c.segments) {
        const bool alongX = c.streets[seg.street].axis == StreetAxis::X;
        const float len = alongX ? seg.rect.Width() : seg.rect.Depth();
        for (float t = 0.0f; t <= len; t += 1.0f) {
            for (float a : {0.0f, -walk, walk}) {
                engine::Vector3 p = seg.rect.Centre();
                if (alongX)
                    p.x = seg.rect.minX + t, p.z += a;
                else
                    p.z = seg.rect.minZ + t, p.x += a;
                int n = 0;
                for (const SpawnSlot& s : c.spawnSlots) {
                    const float d = Distance2D(p, s.pose.position);
                    if (d > 10.0f && d <= 15.0f) ++n;
                }
                ++spots;
                withOne += n >= 1;
                withTwo += n >= 2;
            }
        }
    }
    // Wide roads put the far kerb's slots beyond the ring from the near sidewalk; short blocks leave little
    // free kerb between the crossings.
    const bool roomy = c.def.roadWidth <= 10.0f && c.def.blockSize >= 36.0f;
    EXPECT_GE(static_cast<double>(withOne) / spots, roomy ? 0.98 : 0.85);
    EXPECT_GE(static_cast<double>(withTwo) / spots, roomy ? 0.8 : 0.45);
}

TEST_P(CityGround, EveryMarkerStandsOnWalkingGroundClearOfBuildingsRoadsAndWater) {
    const CityLayout& c = city();
    std::vector<Rect> ground = WalkingGround(c);
    std::vector<Rect> roads = RoadRects(c);
    std::vector<Rect> buildings = BuildingRects(c);
    // The text travels with the pose so that a failure in the shared loops below names the marker
    // it concerns.
    struct Marker {
        std::string what;
        Pose pose;
    };
    std::vector<Marker> markers;
    for (size_t i = 0; i < c.questPoints.size(); ++i)
        markers.push_back({"quest " + std::to_string(i), c.questPoints[i]});
    for (size_t i = 0; i < c.pickupPoints.size(); ++i)
        markers.push_back({"pickup " + std::to_string(i), c.pickupPoints[i]});
    for (size_t m = 0; m < c.missions.size(); ++m) {
        markers.push_back({"mission start " + std::to_string(m), c.missions[m].start});
        for (size_t k = 0; k < c.missions[m].spawns.size(); ++k)
            markers.push_back(
                {"mission " + std::to_string(m) + " spawn " + std::to_string(k), c.missions[m].spawns[k]});
    }
    for (size_t i = 0; i < c.propPoints.size(); ++i) {
        markers.push_back({"prop point " + std::to_string(i), c.propPoints[i]});
        // The spot 10 m to the point's right, where a barrel may go, must be walking ground too.
        Pose barrel = c.propPoints[i];
        barrel.position += barrel.Right() * 10.0f;
        // The barrel spot joins the list as a marker of its own, so it must also keep its distance
        // from the other markers, props, lamps and spawn slots.
        markers.push_back({"barrel of prop point " + std::to_string(i), barrel});
    }
    markers.push_back({"player start", c.playerStart});
    for (const Marker& m : markers) {
        const auto& p = m.pose.position;
        EXPECT_TRUE(InsideAny(ground, p.x, p.z, 0.3f)) << m.what;
        EXPECT_FALSE(InsideAny(buildings, p.x, p.z)) << m.what;
        EXPECT_FALSE(InsideAny(roads, p.x, p.z)) << m.what;
        if (c.water.present) {
            EXPECT_FALSE(c.water.water.Contains(p.x, p.z)) << m.what;
        }
        EXPECT_NEAR(p.y, c.kerbHeight, 1e-4f) << m.what;
    }
    // No two markers share a spot, nor a marker a prop's or lamp's footprint.
    for (size_t i = 0; i < markers.size(); ++i) {
        // Clearances differ by neighbour: 1 m to another marker, a prop's radius plus 0.3 m, 0.5 m
        // to a lamp and 1.5 m to a police spawn slot.
        for (size_t k = i + 1; k < markers.size(); ++k)
            EXPECT_GE(Distance2D(markers[i].pose.position, markers[k].pose.position), 1.0f)
                << markers[i].what << " and " << markers[k].what;
        for (const StreetProp& pr : c.props)
            EXPECT_GE(Distance2D(markers[i].pose.position, pr.pose.position), pr.radius + 0.3f)
                << markers[i].what << " and a " << PropKindName(pr.kind);
        for (const LampPost& l : c.lamps)
            EXPECT_GE(Distance2D(markers[i].pose.position, l.pose.position), 0.5f) << markers[i].what;
        for (const SpawnSlot& s : c.spawnSlots)
            EXPECT_GE(Distance2D(markers[i].pose.position, s.pose.position), 1.5f) << markers[i].what;
    }
}

TEST_P(CityGround, QuestPointsMissionsAndPickupsComeInTheAskedNumbers) {
    const CityLayout& c = city();
    EXPECT_EQ(static_cast<int>(c.questPoints.size()), c.def.questPointCount);
    // The number of missions is asserted, while the number of spawns is checked per mission inside
    // the loop.
    ASSERT_EQ(static_cast<int>(c.missions.size()), c.def.missionCount);
    for (const MissionSite& m : c.missions) {
        EXPECT_EQ(static_cast<int>(m.spawns.size()), c.def.missionSpawnCount);
        for (const Pose& s : m.spawns) {
            // Enemies face the player's start within an octant.
            engine::Vector3 to = m.start.position - s.position;
            float len = std::sqrt(to.x * to.x + to.z * to.z);
            engine::Vector3 f = s.Forward();
            // A heading rounded to the nearest of eight directions is at most 22.5 degrees off, a
            // cosine of about 0.924, which passes the 0.9 limit. A spawn exactly on the start
            // would divide zero by zero, and the resulting NaN fails the comparison.
            EXPECT_GT((f.x * to.x + f.z * to.z) / len, 0.9f);
        }
    }
    // Pickups close enough together for a spawner searching 10 m round the player to keep finding some.
    EXPECT_GT(c.pickupPoints.size(), c.segments.size() * 2);
    // The large starting value means that with fewer than two quest points there is no pair to
    // measure and the check below passes.
    float minGap = 1e9f;
    for (size_t i = 0; i < c.questPoints.size(); ++i)
        for (size_t k = i + 1; k < c.questPoints.size(); ++k)
            minGap = std::min(minGap, Distance2D(c.questPoints[i].position, c.questPoints[k].position));
    // Half the asked separation is enough: if 40 m were asked for, points 20 m apart would still
    // pass.
    EXPECT_GE(minGap, c.def.questPointSeparation * 0.5f);
}

TEST_P(CityGround, PropsAndLampsStandOnWalkingGroundOffTheRoad) {
    const CityLayout& c = city();
    std::vector<Rect> ground = WalkingGround(c);
    // Props and lamps may also stand on the margins. Markers may not, which is why WalkingGround
    // leaves the margins out.
    for (const Rect& m : c.margins) ground.push_back(m);
    std::vector<Rect> roads = RoadRects(c);
    std::vector<Rect> buildings = BuildingRects(c);
    // The footprint is the square around the object's radius, slightly stricter than a circle at
    // the corners. Only the centre has to lie on permitted ground, but the whole square must clear
    // roads, buildings and water.
    auto check = [&](const Pose& pose, float radius, const std::string& what) {
        Rect foot{pose.position.x - radius, pose.position.z - radius, pose.position.x + radius,
                  pose.position.z + radius};
        EXPECT_TRUE(InsideAny(ground, pose.position.x, pose.position.z)) << what;
        EXPECT_FALSE(OverlapsAny(roads, foot)) << what;
        EXPECT_FALSE(OverlapsAny(buildings, foot)) << what;
        if (c.water.present) {
            EXPECT_FALSE(c.water.water.Overlaps(foot)) << what;
        }
    };
    for (const StreetProp& p : c.props) check(p.pose, p.radius, PropKindName(p.kind));
    // Lamps are checked with a fixed radius of 0.2 m, a square 0.4 m wide.
    for (const LampPost& l : c.lamps) check(l.pose, 0.2f, "lamp");
    EXPECT_GT(c.lamps.size(), c.segments.size());
    int trees = 0;
    for (const StreetProp& p : c.props) trees += p.kind == PropKind::Tree ? 1 : 0;
    // The tree count is demanded only when parks were asked for; a definition without parks may
    // have few trees or none.
    if (c.def.parkCount > 0) {
        EXPECT_GT(trees, 10);
    }
}

TEST_P(CityGround, TheWaterLiesAlongItsEdgeBeyondAQuayThatJoinsTheSidewalks) {
    const CityLayout& c = city();
    ASSERT_EQ(c.water.present, c.def.waterSide != WaterSide::None);
    if (!c.water.present) {
        // A dry city has a margin on all four sides. With water there are three, as checked at the
        // end of this test.
        EXPECT_EQ(c.margins.size(), 4u);
        return;
    }
    const Rect& w = c.water.water;
    const Rect& q = c.water.quay;
    // North is towards +Z and East towards +X. On each side the water starts exactly at the land's
    // edge and the quay ends there, so the quay lies on the land side of that line.
    switch (c.def.waterSide) {
        case WaterSide::North:
            EXPECT_EQ(w.minZ, c.land.maxZ);
            EXPECT_EQ(q.maxZ, w.minZ);
            break;
        case WaterSide::South:
            EXPECT_EQ(w.maxZ, c.land.minZ);
            EXPECT_EQ(q.minZ, w.maxZ);
            break;
        case WaterSide::East:
            EXPECT_EQ(w.minX, c.land.maxX);
            EXPECT_EQ(q.maxX, w.minX);
            break;
        case WaterSide::West:
            EXPECT_EQ(w.maxX, c.land.minX);
            EXPECT_EQ(q.minX, w.maxX);
            break;
        case WaterSide::None:
            break;
    }
    // The equalities above fix one axis only. Touch also requires the quay and the water to share
    // a length of shoreline, not just a coordinate.
    EXPECT_TRUE(Touch(q, w));
    // The width of the water is measured across the shore: along z for a north or south front,
    // along x for an east or west one.
    bool northSouth = c.def.waterSide == WaterSide::North || c.def.waterSide == WaterSide::South;
    EXPECT_NEAR(northSouth ? w.Depth() : w.Width(), c.def.waterWidth, 0.01f);
    EXPECT_LT(c.water.surface, c.kerbHeight);
    EXPECT_LT(c.water.bottom, c.water.surface);
    // The quay is pedestrian ground joined to the outer sidewalk.
    bool joined = false;
    // A negative block index marks a sidewalk that belongs to no block; touching a block's own
    // sidewalk would not count as joined.
    for (const Sidewalk& s : c.sidewalks) joined = joined || (s.block < 0 && Touch(s.rect, q));
    EXPECT_TRUE(joined);
    EXPECT_EQ(c.margins.size(), 3u);
    EXPECT_FALSE(OverlapsAny(RoadRects(c), w));
    EXPECT_FALSE(OverlapsAny(SidewalkRects(c), w));
}

TEST_P(CityGround, NavigationSourcesCoverTheStreetsWithoutAreasOverlapping) {
    const CityLayout& c = city();
    std::vector<Rect> road = NavRects(c, NavArea::Road);
    std::vector<Rect> ped = NavRects(c, NavArea::Pedestrian);
    std::vector<Rect> walk = NavRects(c, NavArea::Walkable);
    // The road area has the crossings cut out, so the two surfaces never compete for one spot.
    for (const Rect& r : road) EXPECT_FALSE(OverlapsAny(ped, r));
    // Together with the road check above, these two make the three areas pairwise disjoint.
    for (const Rect& r : walk) EXPECT_FALSE(OverlapsAny(ped, r));
    for (const Rect& r : walk) EXPECT_FALSE(OverlapsAny(road, r));
    // Road pieces plus crossings cover exactly the street surface.
    double streets = 0, covered = 0;
    // Areas are summed in double so that rounding over many rectangles stays well below the
    // tolerance. That tolerance is relative: 50,000 square metres of street may differ by 0.5.
    for (const Rect& r : RoadRects(c)) streets += double(r.Width()) * r.Depth();
    for (const Rect& r : road) covered += double(r.Width()) * r.Depth();
    for (const Crossing& x : c.crossings) covered += double(x.rect.Width()) * x.rect.Depth();
    EXPECT_NEAR(covered, streets, streets * 1e-5);
    // Sidewalks, crossings and the quay are pedestrian; parks and plazas walkable; buildings and water not.
    EXPECT_EQ(ped.size(), c.sidewalks.size() + c.crossings.size() + (c.water.present ? 1 : 0));
    // The search uses exact equality, so an open space has to appear as one whole source and not
    // in pieces.
    for (const OpenSpace& o : c.openSpaces)
        EXPECT_NE(std::find(walk.begin(), walk.end(), o.rect), walk.end());
    size_t blocked = NavRects(c, NavArea::NotWalkable).size();
    EXPECT_EQ(blocked, c.buildings.size() + (c.water.present ? 1 : 0));
    // A nav source needs a positive height; a flat or inverted one fails.
    for (const NavSource& n : c.navSources) EXPECT_LT(n.bottom, n.top);
}

TEST_P(CityGround, ThePlayerStartsOnASidewalkNearTheMiddle) {
    const CityLayout& c = city();
    const auto& p = c.playerStart.position;
    // The middle is the world origin. The bound is one block plus one road, 45 m for the
    // definition with 30 m blocks and 15 m roads.
    EXPECT_LT(std::sqrt(p.x * p.x + p.z * p.z), c.def.blockSize + c.def.roadWidth);
    // Stricter than the general marker test, which would also accept the quay, a park or a plaza.
    EXPECT_TRUE(InsideAny(SidewalkRects(c), p.x, p.z, 0.3f));
}
