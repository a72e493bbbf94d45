// Independent checks over a generated city layout for the tests: rectangle contact, flood fill of areas,
// reachability in the road-node graph, what ground a point stands on, and the table of city definitions the
// invariant tests run over.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/city/city_generator.h"
#include "scenes/city/city_layout.h"

namespace citytest {

using scenes::CityDef;
using scenes::CityLayout;
using scenes::Rect;

constexpr float kEps = 1e-3f;

// The rectangles share a piece of edge longer than kEps, or overlap.
inline bool Touch(const Rect& a, const Rect& b) {
    float ox = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
    float oz = std::min(a.maxZ, b.maxZ) - std::max(a.minZ, b.minZ);
    return (ox > kEps && oz > -kEps) || (oz > kEps && ox > -kEps);
}

// Connected groups of rectangles under Touch; returns the group id of each rectangle.
inline std::vector<int> FloodFill(const std::vector<Rect>& rects, int* groups = nullptr) {
    std::vector<int> id(rects.size(), -1);
    int next = 0;
    for (size_t s = 0; s < rects.size(); ++s) {
        if (id[s] >= 0) continue;
        std::vector<size_t> stack{s};
        id[s] = next;
        while (!stack.empty()) {
            size_t i = stack.back();
            stack.pop_back();
            for (size_t j = 0; j < rects.size(); ++j)
                if (id[j] < 0 && Touch(rects[i], rects[j])) id[j] = next, stack.push_back(j);
        }
        ++next;
    }
    if (groups) *groups = next;
    return id;
}

// Nodes reachable from start following next links (forward) or previous links (backward).
inline std::vector<bool> Reach(const std::vector<scenes::RoadGraphNode>& nodes, int start, bool forward) {
    std::vector<bool> seen(nodes.size(), false);
    if (nodes.empty()) return seen;
    std::vector<int> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        for (int m : forward ? nodes[n].next : nodes[n].previous)
            if (m >= 0 && m < static_cast<int>(nodes.size()) && !seen[m]) seen[m] = true, stack.push_back(m);
    }
    return seen;
}

// Node ids a car following next links cannot leave for the rest of the graph from (empty when every node
// reaches every other). Forward reach from node 0 plus backward reach to node 0 covers strong connectivity.
inline std::vector<int> TrappingNodes(const std::vector<scenes::RoadGraphNode>& nodes) {
    std::vector<int> bad;
    if (nodes.empty()) return bad;
    std::vector<bool> from0 = Reach(nodes, 0, true);
    // Backward reach over the inverse of next, built here rather than trusting previous.
    std::vector<scenes::RoadGraphNode> inverse(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int m : nodes[i].next)
            if (m >= 0 && m < static_cast<int>(nodes.size())) inverse[m].next.push_back(static_cast<int>(i));
    std::vector<bool> to0 = Reach(inverse, 0, true);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!from0[i] || !to0[i]) bad.push_back(static_cast<int>(i));
    return bad;
}

inline bool InsideAny(const std::vector<Rect>& rects, float x, float z, float margin = 0.0f) {
    for (const Rect& r : rects)
        if (r.ContainsInside(x, z, margin - kEps)) return true;
    return false;
}

inline bool OverlapsAny(const std::vector<Rect>& rects, const Rect& q) {
    for (const Rect& r : rects)
        if (r.Overlaps(q)) return true;
    return false;
}

inline std::vector<Rect> RoadRects(const CityLayout& c) {
    std::vector<Rect> out;
    for (const auto& j : c.junctions) out.push_back(j.rect);
    for (const auto& s : c.segments) out.push_back(s.rect);
    return out;
}

inline std::vector<Rect> SidewalkRects(const CityLayout& c) {
    std::vector<Rect> out;
    for (const auto& s : c.sidewalks) out.push_back(s.rect);
    return out;
}

inline std::vector<Rect> BuildingRects(const CityLayout& c) {
    std::vector<Rect> out;
    for (const auto& b : c.buildings) out.push_back(b.footprint);
    return out;
}

inline std::vector<Rect> NavRects(const CityLayout& c, scenes::NavArea area) {
    std::vector<Rect> out;
    for (const auto& n : c.navSources)
        if (n.area == area) out.push_back(n.rect);
    return out;
}

// Where a marker may stand: sidewalks, the quay, parks and plazas.
inline std::vector<Rect> WalkingGround(const CityLayout& c) {
    std::vector<Rect> out = SidewalkRects(c);
    if (c.water.present) out.push_back(c.water.quay);
    for (const auto& o : c.openSpaces) out.push_back(o.rect);
    return out;
}

inline float Distance2D(const engine::Vector3& a, const engine::Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Distance from p to the segment ab on the ground plane, and the parameter of the nearest point (0..1).
inline float DistanceToSegment(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                               float* t = nullptr) {
    float abx = b.x - a.x, abz = b.z - a.z;
    float len2 = abx * abx + abz * abz;
    float u = len2 > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len2 : 0.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    if (t) *t = u;
    engine::Vector3 q{a.x + abx * u, 0, a.z + abz * u};
    return Distance2D(p, q);
}

// The definitions every invariant runs over: the default city and variations of each measurement that
// changes the geometry (grid size, lanes, sidewalks, block size, water side, one-way streets).
struct NamedDef {
    std::string name;
    CityDef def;
};

inline void PrintTo(const NamedDef& d, std::ostream* os) { *os << d.name; }

inline std::vector<NamedDef> DefTable() {
    std::vector<NamedDef> t;
    auto add = [&](std::string name, auto edit) {
        CityDef d;
        edit(d);
        t.push_back({std::move(name), d});
    };
    add("Default", [](CityDef&) {});
    add("Seed7", [](CityDef& d) { d.seed = 7; });
    add("Wide12x9WaterWest", [](CityDef& d) {
        d.seed = 99;
        d.blocksX = 12;
        d.blocksZ = 9;
        d.waterSide = scenes::WaterSide::West;
    });
    add("TwoLanesEachWayWaterSouth", [](CityDef& d) {
        d.seed = 3;
        d.lanesPerDirection = 2;
        d.roadWidth = 15.0f;
        d.blockSize = 30.0f;
        d.nodeSpacing = 14.0f;
        d.waterSide = scenes::WaterSide::South;
    });
    add("SmallBlocksNoWater", [](CityDef& d) {
        d.seed = 11;
        d.blockSize = 26.0f;
        d.sidewalkWidth = 3.0f;
        d.waterSide = scenes::WaterSide::None;
    });
    add("BigBlocksManyOneWayWaterEast", [](CityDef& d) {
        d.seed = 2024;
        d.blockSize = 64.0f;
        d.oneWayChance = 0.8f;
        d.parkCount = 4;
        d.plazaCount = 2;
        d.waterSide = scenes::WaterSide::East;
    });
    add("AllOneWay", [](CityDef& d) {
        d.seed = 5;
        d.oneWayChance = 1.0f;
    });
    return t;
}

// Layouts are generated once per definition name and shared by the tests of one program.
inline const CityLayout& LayoutFor(const NamedDef& nd) {
    static std::map<std::string, CityLayout> cache;
    auto it = cache.find(nd.name);
    if (it == cache.end()) it = cache.emplace(nd.name, scenes::GenerateCityLayout(nd.def)).first;
    return it->second;
}

}  // namespace citytest
