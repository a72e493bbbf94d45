// City layout, streets: the pedestrian area joins every block through the crossings, the road-node graph has
// no dead end and reaches everywhere, lanes and nodes lie on the road, signal heads control real approaches.
// Every invariant runs over the table of definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "city_layout_checks.h"

using namespace scenes;
using namespace citytest;

class CityStreets : public ::testing::TestWithParam<NamedDef> {
protected:
    const CityLayout& city() { return LayoutFor(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Defs, CityStreets, ::testing::ValuesIn(DefTable()),
                         [](const auto& info) { return info.param.name; });

TEST_P(CityStreets, EverySidewalkIsReachableFromEveryOtherOnThePedestrianArea) {
    std::vector<Rect> ped = NavRects(city(), NavArea::Pedestrian);
    int groups = 0;
    FloodFill(ped, &groups);
    EXPECT_EQ(groups, 1);
    // Every block's ring is part of that area.
    for (const Sidewalk& s : city().sidewalks)
        EXPECT_TRUE(InsideAny(ped, s.rect.Centre().x, s.rect.Centre().z));
}

TEST_P(CityStreets, WithoutCrossingsEachBlockIsAnIslandSoTheFloodFillSeesThem) {
    // The check above is only meaningful if the blocks really depend on the crossings.
    std::vector<Rect> walks = SidewalkRects(city());
    int groups = 0;
    FloodFill(walks, &groups);
    EXPECT_EQ(groups, static_cast<int>(city().blocks.size()) + 1);  // the blocks and the outer sidewalk
}

TEST_P(CityStreets, CrossingsLieOnTheRoadAndTouchSidewalksOnBothEnds) {
    std::vector<Rect> roads = RoadRects(city());
    for (const Crossing& x : city().crossings) {
        const RoadSegment& seg = city().segments[x.segment];
        EXPECT_TRUE(seg.rect.Overlaps(x.rect));
        EXPECT_GE(x.rect.minX, seg.rect.minX - kEps);
        EXPECT_LE(x.rect.maxX, seg.rect.maxX + kEps);
        EXPECT_GE(x.rect.minZ, seg.rect.minZ - kEps);
        EXPECT_LE(x.rect.maxZ, seg.rect.maxZ + kEps);
        int touching = 0;
        for (const Sidewalk& s : city().sidewalks) touching += Touch(s.rect, x.rect) ? 1 : 0;
        EXPECT_GE(touching, 2);
    }
    // Two beside the junctions of every segment, and some in the middle of blocks.
    const auto nextToJunctions = std::count_if(city().crossings.begin(), city().crossings.end(),
                                               [](const Crossing& x) { return x.junction >= 0; });
    EXPECT_EQ(static_cast<size_t>(nextToJunctions), 2 * city().segments.size());
}

TEST_P(CityStreets, EveryRoadNodeHasANextNodeAndPreviousIsTheExactInverse) {
    const auto& nodes = city().nodes;
    ASSERT_FALSE(nodes.empty());
    std::multiset<std::pair<int, int>> forward, backward;
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_FALSE(nodes[i].next.empty()) << "node " << i << " is a dead end";
        EXPECT_FALSE(nodes[i].previous.empty()) << "node " << i << " is never reached";
        for (int m : nodes[i].next) {
            ASSERT_GE(m, 0);
            ASSERT_LT(m, static_cast<int>(nodes.size()));
            EXPECT_NE(m, static_cast<int>(i));
            forward.insert({static_cast<int>(i), m});
        }
        for (int m : nodes[i].previous) backward.insert({m, static_cast<int>(i)});
    }
    EXPECT_EQ(forward, backward);
}

TEST_P(CityStreets, FollowingNextLinksFromAnyNodeReachesEveryNode) {
    std::vector<int> bad = TrappingNodes(city().nodes);
    EXPECT_TRUE(bad.empty()) << bad.size() << " nodes trap a car or cannot be reached, first " << bad.front();
}

TEST_P(CityStreets, NodesStandOnTheRoadCloseEnoughAndMatchTheirStreet) {
    const CityLayout& c = city();
    std::vector<Rect> roads = RoadRects(c);
    for (size_t i = 0; i < c.nodes.size(); ++i) {
        const RoadGraphNode& n = c.nodes[i];
        EXPECT_TRUE(InsideAny(roads, n.position.x, n.position.z, 0.5f)) << "node " << i;
        EXPECT_EQ(n.position.y, 0.0f);
        // A car at its lane offset stays on its half of the carriageway (two-way), or anywhere in its spread
        // on the carriageway (one-way).
        float halfRoad = c.def.roadWidth * 0.5f, halfLane = c.def.laneWidth * 0.5f;
        if (n.mode == NodeMode::TwoWay) {
            EXPECT_GE(n.widthDistance, halfLane - kEps) << "node " << i;
            EXPECT_LE(n.widthDistance + halfLane, halfRoad + kEps) << "node " << i;
        } else {
            EXPECT_GT(n.widthDistance, 0.0f) << "node " << i;
            EXPECT_LE(n.widthDistance * 0.5f + halfLane, halfRoad + kEps) << "node " << i;
        }
        for (int m : n.next) {
            // Links run along one street axis, at most a node spacing long.
            const auto& p = c.nodes[m].position;
            EXPECT_TRUE(p.x == n.position.x || p.z == n.position.z) << i << "->" << m;
            EXPECT_LE(Distance2D(p, n.position), c.def.nodeSpacing + kEps) << i << "->" << m;
        }
        if (n.segment >= 0) {
            const Street& st = c.streets[c.segments[n.segment].street];
            EXPECT_EQ(n.mode, st.twoWay ? NodeMode::TwoWay : NodeMode::OneWay) << "node " << i;
            EXPECT_TRUE(c.segments[n.segment].rect.ContainsInside(n.position.x, n.position.z, 0.1f));
        } else {
            ASSERT_GE(n.junction, 0);
            EXPECT_EQ(c.junctions[n.junction].node, static_cast<int>(i));
        }
    }
}

TEST_P(CityStreets, OneWayStreetsOnlyLinkTheirTrafficWay) {
    const CityLayout& c = city();
    for (const RoadSegment& seg : c.segments) {
        const Street& st = c.streets[seg.street];
        for (int id : seg.nodes) {
            for (int m : c.nodes[id].next) {
                const auto& a = c.nodes[id].position;
                const auto& b = c.nodes[m].position;
                float along = st.axis == StreetAxis::X ? b.x - a.x : b.z - a.z;
                if (along != 0.0f) {
                    EXPECT_EQ(along > 0 ? 1 : -1, st.forward);
                }
            }
        }
        // A one-way street's lanes all drive the way of its links; a two-way street has lanes both ways.
        int plus = 0, minus = 0;
        for (const Lane& l : seg.lanes) (l.direction > 0 ? plus : minus)++;
        if (st.twoWay) {
            EXPECT_EQ(plus, c.def.lanesPerDirection);
            EXPECT_EQ(minus, c.def.lanesPerDirection);
        } else {
            EXPECT_EQ(st.forward > 0 ? plus : minus, 2 * c.def.lanesPerDirection);
            EXPECT_EQ(st.forward > 0 ? minus : plus, 0);
        }
    }
}

TEST_P(CityStreets, LanesRunInsideTheirSegmentOnTheRightOfTheirDirection) {
    const CityLayout& c = city();
    for (const RoadSegment& seg : c.segments) {
        const Street& st = c.streets[seg.street];
        for (const Lane& l : seg.lanes) {
            ASSERT_GE(l.points.size(), 2u);
            for (size_t i = 0; i < l.points.size(); ++i) {
                const auto& p = l.points[i];
                EXPECT_TRUE(seg.rect.Contains(p.x, p.z));
                if (i == 0) continue;
                const auto& q = l.points[i - 1];
                float along = st.axis == StreetAxis::X ? p.x - q.x : p.z - q.z;
                EXPECT_GT(along * l.direction, 0.0f);
            }
            // The whole lane keeps half a lane clear of the kerbs.
            float across = st.axis == StreetAxis::X ? l.points[0].z : l.points[0].x;
            float lo = st.axis == StreetAxis::X ? seg.rect.minZ : seg.rect.minX;
            float hi = st.axis == StreetAxis::X ? seg.rect.maxZ : seg.rect.maxX;
            EXPECT_GE(across - l.width * 0.5f, lo - kEps);
            EXPECT_LE(across + l.width * 0.5f, hi + kEps);
            if (st.twoWay) {
                // Keep right: heading +X drives south of the middle, heading +Z east of it.
                float offset = across - st.centre;
                float expectedSign = st.axis == StreetAxis::X ? -static_cast<float>(l.direction)
                                                              : static_cast<float>(l.direction);
                EXPECT_GT(offset * expectedSign, 0.0f);
            }
        }
    }
}

TEST_P(CityStreets, SignalHeadsControlEveryIncomingApproachOfEveryCrossroads) {
    const CityLayout& c = city();
    std::vector<Rect> walks = SidewalkRects(c);
    std::map<int, int> perJunction;
    for (const SignalHead& s : c.signals) {
        const Junction& j = c.junctions[s.junction];
        ++perJunction[s.junction];
        EXPECT_TRUE(j.HasArm(s.approach));
        EXPECT_EQ(s.phaseGroup, s.approach == Compass::North || s.approach == Compass::South ? 0 : 1);
        // The stop node is the last node before the junction on that arm, and traffic really comes from it.
        const RoadGraphNode& stop = c.nodes[s.stopNode];
        bool linked = std::find(stop.next.begin(), stop.next.end(), j.node) != stop.next.end() ||
                      std::find(stop.previous.begin(), stop.previous.end(), j.node) != stop.previous.end();
        EXPECT_TRUE(linked) << "junction " << s.junction << " " << CompassName(s.approach);
        const Street& st = c.streets[c.segments[stop.segment].street];
        if (!st.twoWay) {
            EXPECT_NE(std::find(stop.next.begin(), stop.next.end(), j.node), stop.next.end());
        }
        // The pole stands on a sidewalk and faces the traffic it controls (towards the approach arm).
        EXPECT_TRUE(InsideAny(walks, s.pose.position.x, s.pose.position.z, 0.2f));
        engine::Vector3 toArm = stop.position - j.centre;
        engine::Vector3 f = s.pose.Forward();
        EXPECT_GT(f.x * toArm.x + f.z * toArm.z, 0.0f);
        // The stop line is on the road before the crossing.
        EXPECT_TRUE(InsideAny(RoadRects(c), s.stopLine.x, s.stopLine.z));
    }
    for (size_t ji = 0; ji < c.junctions.size(); ++ji) {
        const Junction& j = c.junctions[ji];
        int arms = 0, incoming = 0;
        for (int a = 0; a < 4; ++a) {
            if (!j.HasArm(static_cast<Compass>(a))) continue;
            ++arms;
            bool alongZ = a == static_cast<int>(Compass::North) || a == static_cast<int>(Compass::South);
            const Street& st = c.streets[alongZ ? c.def.blocksZ + 1 + j.column : j.row];
            int intoJ =
                (a == static_cast<int>(Compass::West) || a == static_cast<int>(Compass::South)) ? 1 : -1;
            if (st.twoWay || st.forward == intoJ) ++incoming;
        }
        EXPECT_EQ(perJunction[static_cast<int>(ji)], arms >= 3 ? incoming : 0) << "junction " << ji;
    }
}

TEST_P(CityStreets, TheRingIsTwoWayAndEveryStreetCrossesTheWholeCity) {
    const CityLayout& c = city();
    ASSERT_EQ(c.streets.size(), static_cast<size_t>(c.def.blocksX + c.def.blocksZ + 2));
    for (const Street& s : c.streets) {
        if (s.ring) {
            EXPECT_TRUE(s.twoWay);
        }
        EXPECT_TRUE(s.forward == 1 || s.forward == -1);
    }
    std::map<int, int> segmentsPerStreet;
    for (const RoadSegment& seg : c.segments) ++segmentsPerStreet[seg.street];
    for (const auto& [street, count] : segmentsPerStreet)
        EXPECT_EQ(count, c.streets[street].axis == StreetAxis::X ? c.def.blocksX : c.def.blocksZ);
}

// The reachability check itself, on small graphs where the answer is known.
TEST(RoadGraphCheck, FindsDeadEndsAndOneWayTraps) {
    auto graph = [](std::vector<std::vector<int>> next) {
        std::vector<RoadGraphNode> nodes(next.size());
        for (size_t i = 0; i < next.size(); ++i) nodes[i].next = next[i];
        return nodes;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<int>> next;
        size_t trapped;
    };
    const Case cases[] = {
        {"loop", {{1}, {2}, {0}}, 0},
        {"chain ending in a dead end", {{1}, {2}, {}}, 2},
        {"two loops joined one way", {{1}, {0, 2}, {3}, {2}}, 2},
        {"loop with a branch in and out", {{1}, {2, 3}, {0}, {0}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TrappingNodes(graph(c.next)).size(), c.trapped) << c.name;
}
