// City layout, mid-block crossings: a share of the long segments gets a crossing in its middle, with one
// decorative signal head for each way the traffic comes from (on the sidewalk at that traffic's right, just
// before the crossing, facing it), no marker or furniture on its landings, and the road area cut round it.
#include <gtest/gtest.h>

#include <cmath>

#include "city_layout_checks.h"

using namespace scenes;
using namespace citytest;

class CityCrossings : public ::testing::TestWithParam<NamedDef> {
protected:
    const CityLayout& city() { return LayoutFor(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Defs, CityCrossings, ::testing::ValuesIn(DefTable()),
                         [](const auto& info) { return info.param.name; });

TEST_P(CityCrossings, MidBlockCrossingsSitInTheMiddleOfLongSegments) {
    const CityLayout& c = city();
    int mid = 0;
    for (const Crossing& x : c.crossings) {
        if (x.junction >= 0) continue;
        ++mid;
        const RoadSegment& seg = c.segments[x.segment];
        const bool alongX = c.streets[seg.street].axis == StreetAxis::X;
        const float length = alongX ? seg.rect.Width() : seg.rect.Depth();
        EXPECT_GE(length, c.def.midBlockCrossingMinLength - kEps);
        EXPECT_NEAR(alongX ? x.rect.Centre().x : x.rect.Centre().z,
                    alongX ? seg.rect.Centre().x : seg.rect.Centre().z, 0.01f);
        EXPECT_NEAR(alongX ? x.rect.Width() : x.rect.Depth(), c.def.crossingWidth, kEps);
    }
    // About the asked share of the segments (the default city: 144 segments, 30 %).
    const float share = static_cast<float>(mid) / static_cast<float>(c.segments.size());
    if (c.def.midBlockCrossingMinLength <= c.def.blockSize) {
        EXPECT_GT(share, c.def.midBlockCrossingChance * 0.6f);
        EXPECT_LT(share, c.def.midBlockCrossingChance * 1.4f);
    }
}

TEST_P(CityCrossings, EachWayOfTrafficSeesOneHeadAtItsRightBeforeTheCrossing) {
    const CityLayout& c = city();
    std::vector<Rect> walks = SidewalkRects(c);
    std::vector<int> heads(c.crossings.size(), 0);
    for (const CrossingSignal& s : c.crossingSignals) {
        ASSERT_GE(s.crossing, 0);
        ASSERT_LT(s.crossing, static_cast<int>(c.crossings.size()));
        const Crossing& x = c.crossings[s.crossing];
        EXPECT_EQ(x.junction, -1) << "junction crossings have the junction's own heads";
        ++heads[s.crossing];
        const auto& p = s.pose.position;
        EXPECT_TRUE(InsideAny(walks, p.x, p.z, 0.1f));
        EXPECT_NEAR(p.y, c.kerbHeight, 1e-4f);
        // The traffic it faces drives towards the crossing and passes the head on its right.
        const engine::Vector3 traffic = -s.pose.Forward();
        const engine::Vector3 toCrossing = x.rect.Centre(p.y) - p;
        EXPECT_GT(traffic.x * toCrossing.x + traffic.z * toCrossing.z, 0.5f);
        const engine::Vector3 right(traffic.z, 0, -traffic.x);
        EXPECT_LT(right.x * toCrossing.x + right.z * toCrossing.z, -1.0f);  // the road is to its left
        EXPECT_LT(Distance2D(p, x.rect.Centre()), c.def.roadWidth + 3.0f);
        // Never on a junction's approach: the nearest junction head is far away.
        for (const SignalHead& j : c.signals) EXPECT_GT(Distance2D(p, j.pose.position), 8.0f);
    }
    for (size_t i = 0; i < c.crossings.size(); ++i) {
        if (c.crossings[i].junction >= 0) {
            EXPECT_EQ(heads[i], 0);
            continue;
        }
        const Street& st = c.streets[c.segments[c.crossings[i].segment].street];
        EXPECT_EQ(heads[i], st.twoWay ? 2 : 1) << "crossing " << i;
    }
}

TEST_P(CityCrossings, NothingStandsOnTheLandingsAndTheRoadAreaIsCutRoundTheCrossing) {
    const CityLayout& c = city();
    std::vector<engine::Vector3> things;
    for (const SpawnSlot& s : c.spawnSlots) things.push_back(s.pose.position);
    for (const LampPost& l : c.lamps) things.push_back(l.pose.position);
    for (const StreetProp& p : c.props) things.push_back(p.pose.position);
    for (const Pose& p : c.pickupPoints) things.push_back(p.position);
    for (const Crossing& x : c.crossings) {
        if (x.junction >= 0) continue;
        const RoadSegment& seg = c.segments[x.segment];
        const bool alongX = c.streets[seg.street].axis == StreetAxis::X;
        for (const auto& p : things) {
            const float along = alongX ? p.x : p.z;
            const float lo = alongX ? x.rect.minX : x.rect.minZ, hi = alongX ? x.rect.maxX : x.rect.maxZ;
            const float across = alongX ? p.z : p.x;
            const float a0 = alongX ? seg.rect.minZ : seg.rect.minX,
                        a1 = alongX ? seg.rect.maxZ : seg.rect.maxX;
            const bool onLanding = along > lo && along < hi && across > a0 - c.def.sidewalkWidth &&
                                   across < a1 + c.def.sidewalkWidth;
            EXPECT_FALSE(onLanding) << "at " << p.x << ", " << p.z;
        }
        // No road navigation source overlaps the crossing.
        for (const NavSource& n : c.navSources) {
            if (n.area == NavArea::Road) {
                EXPECT_FALSE(n.rect.Overlaps(x.rect)) << "segment " << x.segment;
            }
        }
    }
}
