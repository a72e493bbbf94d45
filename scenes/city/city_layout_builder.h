// CityLayoutBuilder: the steps of the city generator (internal to scenes/city). It works on whole millimetres
// so every comparison is exact and every metre value it writes is one rounded division: the same seed gives
// bit-identical layouts with any compiler or floating-point contraction.
#pragma once

#include <cstdint>
#include <vector>

#include "scenes/city/city_def.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_random.h"

namespace scenes::citygen {

using Mm = int32_t;

inline float M(int64_t mm) { return static_cast<float>(mm) / 1000.0f; }
inline Mm ToMm(float metres) {
    double v = static_cast<double>(metres) * 1000.0;
    return static_cast<Mm>(v < 0 ? v - 0.5 : v + 0.5);
}

struct IRect {
    Mm minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    Mm Width() const { return maxX - minX; }
    Mm Depth() const { return maxZ - minZ; }
    Mm CentreX() const { return minX + (maxX - minX) / 2; }
    Mm CentreZ() const { return minZ + (maxZ - minZ) / 2; }
    bool Overlaps(const IRect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    bool Contains(const IRect& o) const {
        return o.minX >= minX && o.maxX <= maxX && o.minZ >= minZ && o.maxZ <= maxZ;
    }
    IRect Inset(Mm d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
    static IRect Around(Mm x, Mm z, Mm halfX, Mm halfZ) {
        return {x - halfX, z - halfZ, x + halfX, z + halfZ};
    }
    Rect ToRect() const { return {M(minX), M(minZ), M(maxX), M(maxZ)}; }
};

// Streams of CityRandom, one per step that draws numbers (fixed values: a new step takes a new number).
enum Stream : uint32_t {
    kStreetStream = 1,
    kSignalStream = 2,
    kBlockKindStream = 3,
    kBuildingStream = 4,
    kOpenSpaceStream = 5,
    kPropStream = 6,
    kMissionStream = 7,
    kQuestStream = 8,
    kCrossingStream = 9,
};

// Heading as a whole number of degrees and the matching unit step on the grid (multiples of 45 only).
struct Heading {
    int yaw = 0;  // 0 faces +Z, 90 faces +X
    int dx = 0, dz = 1;
    static Heading Of(int dx, int dz);  // dx, dz in {-1, 0, 1}
    Heading Right() const { return Of(dz, -dx); }
    Heading Back() const { return Of(-dx, -dz); }
};

// The reserved footprints of everything placed on the ground, so no two markers or props share a spot.
class Occupancy {
public:
    void Reset(const IRect& area, Mm cell);
    bool IsFree(const IRect& r) const;
    void Reserve(const IRect& r);
    bool TryReserve(const IRect& r) {
        if (!IsFree(r)) return false;
        Reserve(r);
        return true;
    }

private:
    void CellRange(const IRect& r, int& x0, int& z0, int& x1, int& z1) const;
    IRect area_;
    Mm cell_ = 1;
    int cols_ = 0, rows_ = 0;
    std::vector<IRect> rects_;
    std::vector<std::vector<int>> cells_;
};

// One side of one road segment: the sidewalk running along it, addressed by t (metres along the segment in
// +axis order, from the junction edge) and lat (from the kerb outwards).
struct SideStrip {
    int segment = 0;
    Compass side = Compass::North;
    StreetAxis axis = StreetAxis::X;
    Mm along0 = 0;          // world coordinate along the axis where t = 0
    Mm length = 0;          // along the axis
    Mm kerb = 0;            // world coordinate across the axis of the kerb line
    int outward = 1;        // +1 or -1: the way lat grows in world coordinates
    int laneDirection = 1;  // the way the lane next to this kerb drives, +1 or -1 along the axis
    int block = -1;         // the block whose sidewalk this is, -1 for the outer sidewalk

    void ToWorld(Mm t, Mm lat, Mm& x, Mm& z) const;
    IRect Local(Mm t0, Mm t1, Mm lat0, Mm lat1) const;
    Heading AlongPlus() const;  // facing +t
    Heading Outward() const;    // facing away from the road
};

class CityLayoutBuilder {
public:
    explicit CityLayoutBuilder(const CityDef& validated);
    CityLayout Build();

private:
    // Streets and ground (city_layout_builder.cpp).
    void MeasureGrid();
    void LayStreets();
    void LayJunctionsAndSegments();
    void LaySidewalksAndBlocks();
    void LayEdges();
    void BuildRoadGraph();
    void PlaceSignals();
    // Crossings in the middle of blocks and their decorative signal heads (city_layout_crossings.cpp).
    void AddMidBlockCrossings();
    void PlaceCrossingSignals();
    void CollectNavSources();

    // Blocks (city_layout_blocks.cpp).
    void ChooseBlockKinds();
    void RaiseBuildings();
    void FurnishOpenSpaces();
    void FurnishQuay();

    // Sidewalk markers and furniture (city_layout_markers.cpp).
    void MakeSideStrips();
    void PlaceSpawnSlots();
    void PlaceLamps();
    void PlacePickups();
    void PlacePropPoints();
    void PlaceStreetProps();
    void PlacePlayerStart();
    void PlaceMissions();
    void PlaceQuestPoints();

    // Helpers.
    Mm JunctionX0(int column) const { return x0_ + column * pitch_; }
    Mm JunctionZ0(int row) const { return z0_ + row * pitch_; }
    engine::Vector3 Point(Mm x, Mm y, Mm z) const { return {M(x), M(y), M(z)}; }
    Pose MakePose(Mm x, Mm y, Mm z, const Heading& h) const {
        return {Point(x, y, z), static_cast<float>(h.yaw)};
    }
    int RowStreet(int row) const { return row; }
    int ColumnStreet(int column) const { return nz_ + 1 + column; }
    int RowSegment(int column, int row) const { return row * nx_ + column; }
    int ColumnSegment(int column, int row) const { return (nz_ + 1) * nx_ + column * nz_ + row; }
    Mm WalkLat() const { return walk_ / 2 + 200; }
    // Reserve a free spot on a strip's walking band near t, trying a few shifts; false when none is free.
    bool FindWalkSpot(const SideStrip& s, Mm t, Mm half, Mm& x, Mm& z);

    CityDef def_;
    CityLayout out_;
    uint32_t seed_ = 0;

    int nx_ = 8, nz_ = 8;
    Mm block_ = 0, road_ = 0, walk_ = 0, lane_ = 0, kerb_ = 0, crossW_ = 0, setback_ = 0, pitch_ = 0;
    int lanesPerDirection_ = 1;
    Mm x0_ = 0, z0_ = 0, x1_ = 0, z1_ = 0;  // outer kerbs of the ring streets
    IRect outer_;                           // the outer sidewalk's outside edge
    IRect land_;
    std::vector<IRect> lots_;  // per block
    std::vector<SideStrip> strips_;
    Occupancy occupied_;
    Occupancy carRoom_;  // the room a police car takes at its slot: lamps and props stay out of it
};

}  // namespace scenes::citygen
