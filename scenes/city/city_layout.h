// The generated city as plain data: streets, junctions, lanes, crossings, sidewalks, blocks, buildings,
// roofs, open spaces, street furniture, signal heads, the road-node graph, every marker the game places
// things at, the water front and the navigation sources. Metres, +Y up, +Z forward (north), ground at y = 0.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "scenes/city/city_def.h"

namespace scenes {

// An axis-aligned rectangle on the ground plane (x, z), in metres.
struct Rect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    float Width() const { return maxX - minX; }  // along X
    float Depth() const { return maxZ - minZ; }  // along Z
    engine::Vector3 Centre(float y = 0.0f) const { return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}; }
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    // Strictly inside, at least margin from every edge.
    bool ContainsInside(float x, float z, float margin) const {
        return x > minX + margin && x < maxX - margin && z > minZ + margin && z < maxZ - margin;
    }
    // The interiors share area deeper than tolerance (touching edges do not overlap).
    bool Overlaps(const Rect& o, float tolerance = 1e-3f) const {
        return minX < o.maxX - tolerance && o.minX < maxX - tolerance && minZ < o.maxZ - tolerance &&
               o.minZ < maxZ - tolerance;
    }
    bool operator==(const Rect&) const = default;
};

// A position with a heading: yaw in degrees about +Y, 0 faces +Z, 90 faces +X.
struct Pose {
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;

    engine::Vector3 Forward() const;
    engine::Vector3 Right() const;  // the forward turned 90 degrees to the right
    bool operator==(const Pose&) const = default;
};

enum class Compass : uint8_t { North, East, South, West };  // North = +Z, East = +X
enum class StreetAxis : uint8_t { X, Z };                   // the direction a street runs in

// Navigation areas as the navigation mesh numbers them.
enum class NavArea : uint8_t { Walkable = 0, NotWalkable = 1, Jump = 2, Pedestrian = 3, Road = 4 };

// How traffic uses a road node: both directions (cars keep widthDistance to the right of the node line), or
// only towards the next nodes (cars keep an offset within half widthDistance either side of it).
enum class NodeMode : uint8_t { TwoWay, OneWay };

enum class BlockKind : uint8_t { Buildings, Park, Plaza };
enum class PropKind : uint8_t { Bench, Bin, Hydrant, Tree, Planter, Fountain, Bollard };

// A whole street of the grid, from one edge of the city to the other.
struct Street {
    StreetAxis axis = StreetAxis::X;
    int line = 0;      // row index (axis X) or column index (axis Z) of the grid lines
    float centre = 0;  // z of an X street, x of a Z street
    bool twoWay = true;
    int forward = 1;    // +1 or -1 along the axis: the way the node links run (the traffic way if one-way)
    bool ring = false;  // one of the four streets around the city
    bool operator==(const Street&) const = default;
};

// Where a row street crosses a column street. arms has a bit (1 << Compass) for every street leaving it.
struct Junction {
    int column = 0, row = 0;
    Rect rect;
    engine::Vector3 centre{0.0f};
    uint8_t arms = 0;
    int node = -1;             // the road node at the centre
    float signalPhase = 0.0f;  // 0..1, where this junction's signal cycle starts (junctions are not in step)
    bool HasArm(Compass c) const { return (arms >> static_cast<int>(c)) & 1u; }
    bool operator==(const Junction&) const = default;
};

// One lane of a road segment, its centre line in the order cars drive it.
struct Lane {
    std::vector<engine::Vector3> points;
    int direction = 1;  // +1 or -1 along the street axis
    int index = 0;      // 0 is the lane nearest the middle of the street
    float width = 0;
    bool operator==(const Lane&) const = default;
};

// The piece of a street between two neighbouring junctions (junction boxes excluded).
struct RoadSegment {
    int street = 0;
    int fromJunction = 0, toJunction = 0;  // in +axis order
    Rect rect;                             // kerb to kerb, junction edge to junction edge
    std::vector<Lane> lanes;
    std::vector<int> nodes;  // road nodes inside the segment, in +axis order
    bool operator==(const RoadSegment&) const = default;
};

// A zebra crossing across a segment, next to a junction or in the middle of the block; its ends touch the
// sidewalks on both sides.
struct Crossing {
    Rect rect;
    int segment = 0;
    int junction = 0;  // the junction it sits next to, -1 in the middle of a block
    bool operator==(const Crossing&) const = default;
};

// A signal head at a crossing in the middle of a block, for the traffic coming from one way: it cycles on
// its own and no car obeys it (the traffic package's cars heed only the junction signals).
struct CrossingSignal {
    Pose pose;  // on the sidewalk at the right of that traffic, just before the crossing, facing it
    int crossing = 0;
    bool operator==(const CrossingSignal&) const = default;
};

// A rectangle of sidewalk: four per block (its ring) and the outer sidewalk round the city.
struct Sidewalk {
    Rect rect;
    int block = -1;  // -1 for the outer sidewalk
    bool operator==(const Sidewalk&) const = default;
};

struct CityBlock {
    int column = 0, row = 0;
    Rect rect;  // kerb to kerb
    Rect lot;   // inside the sidewalk ring
    BlockKind kind = BlockKind::Buildings;
    bool operator==(const CityBlock&) const = default;
};

// A box standing on the ground from y = 0 to height; the roof slab sits on top.
struct Building {
    Rect footprint;
    float height = 0;
    engine::Color colour{1.0f};
    int palette = 0;  // facade colour index: buildings of one index share one colour (and one material)
    int block = 0;
    bool operator==(const Building&) const = default;
};

struct Roof {
    Rect rect;
    float bottom = 0, top = 0;
    engine::Color colour{1.0f};
    int palette = 0;  // roof colour index, as for buildings
    int building = 0;
    bool operator==(const Roof&) const = default;
};

// A park or a plaza: walkable ground filling a block's lot.
struct OpenSpace {
    Rect rect;
    BlockKind kind = BlockKind::Park;
    int block = 0;
    bool operator==(const OpenSpace&) const = default;
};

struct LampPost {
    Pose pose;  // faces the road it lights
    float height = 6.0f;
    bool operator==(const LampPost&) const = default;
};

struct StreetProp {
    PropKind kind = PropKind::Bench;
    Pose pose;
    float radius = 0.5f;  // m, the footprint half-size
    bool operator==(const StreetProp&) const = default;
};

// A junction signal head for the traffic arriving from one approach.
struct SignalHead {
    int junction = 0;
    Compass approach = Compass::South;  // the arm the controlled traffic comes from
    Pose pose;                          // on the sidewalk corner at the right of that traffic, facing it
    int phaseGroup = 0;                 // 0 for north/south traffic, 1 for east/west: the groups alternate
    int stopNode = -1;                  // the road node where that traffic waits
    engine::Vector3 stopLine{0.0f};     // middle of the incoming lanes at the stop line
    bool operator==(const SignalHead&) const = default;
};

// A node of the traffic graph on a street's centre line. Links run in the street's forward direction: next
// holds the nodes a car reaches going forward, previous the nodes it comes from (the exact inverse). Every
// node has a next node and following next links alone reaches every node.
struct RoadGraphNode {
    engine::Vector3 position{0.0f};
    std::vector<int> next;
    std::vector<int> previous;
    // m. Two-way: from the node line to the middle of the right-hand lane of each way. One-way: half the
    // width of the lanes, cars keep their offset within +-widthDistance / 2.
    float widthDistance = 0;
    NodeMode mode = NodeMode::TwoWay;
    int segment = -1;   // the segment holding it, -1 at a junction centre
    int junction = -1;  // the junction at whose centre it stands, or -1
    bool operator==(const RoadGraphNode&) const = default;
};

// A roadside place a police car can appear at: on the sidewalk next to the kerb, facing the way the
// neighbouring lane drives.
struct SpawnSlot {
    Pose pose;
    int segment = 0;
    Compass side = Compass::North;  // the side of the segment it stands on
    bool operator==(const SpawnSlot&) const = default;
};

// A career mission's ground: where the player is placed and where its enemies appear (facing the player).
struct MissionSite {
    Pose start;
    std::vector<Pose> spawns;
    int block = 0;
    bool operator==(const MissionSite&) const = default;
};

// The water strip along one edge and the quay in front of it. Absent when the city has no water side.
struct WaterFront {
    bool present = false;
    WaterSide side = WaterSide::None;
    Rect water;
    float surface = 0, bottom = 0;  // the water is a solid slab between these heights
    Rect quay;                      // walkable promenade; its edge drops to the water
    bool operator==(const WaterFront&) const = default;
};

// A box of navigation source geometry: its top is the surface marked with the area.
struct NavSource {
    Rect rect;
    float bottom = 0, top = 0;
    NavArea area = NavArea::Walkable;
    bool operator==(const NavSource&) const = default;
};

struct CityLayout {
    CityDef def;      // the validated definition it was built from
    Rect streetGrid;  // outer kerbs of the ring streets
    Rect land;        // the ground slab (top at y = 0), outer sidewalk, margins and quay included
    Rect bounds;      // land and water
    float kerbHeight = 0;

    std::vector<Street> streets;      // rows (axis X) first, then columns
    std::vector<Junction> junctions;  // index = row * (blocksX + 1) + column
    std::vector<RoadSegment> segments;
    std::vector<Crossing> crossings;
    std::vector<Sidewalk> sidewalks;
    std::vector<CityBlock> blocks;  // index = row * blocksX + column
    std::vector<Building> buildings;
    std::vector<Roof> roofs;  // one per building, same order
    std::vector<OpenSpace> openSpaces;
    std::vector<Rect> margins;  // grass beyond the outer sidewalk on the land edges
    std::vector<LampPost> lamps;
    std::vector<StreetProp> props;
    std::vector<SignalHead> signals;
    std::vector<CrossingSignal> crossingSignals;  // decorative heads at the mid-block crossings
    std::vector<RoadGraphNode> nodes;
    std::vector<SpawnSlot> spawnSlots;
    std::vector<Pose> pickupPoints;
    std::vector<Pose> propPoints;  // street prop points; the spot 10 m along a point's right is kept free too
    std::vector<Pose> questPoints;
    std::vector<MissionSite> missions;
    Pose playerStart;
    WaterFront water;
    std::vector<NavSource> navSources;

    int JunctionIndex(int column, int row) const { return row * (def.blocksX + 1) + column; }
    int BlockIndex(int column, int row) const { return row * def.blocksX + column; }
    bool operator==(const CityLayout&) const = default;
};

// A 64-bit digest of every value of the layout (equal layouts give equal digests).
uint64_t LayoutHash(const CityLayout& layout);

const char* CompassName(Compass c);
const char* NavAreaName(NavArea a);
const char* PropKindName(PropKind k);

}  // namespace scenes
