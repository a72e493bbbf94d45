// City generator, street part: the grid measurements, streets and their way of traffic, junctions, segments
// with lanes and crossings, sidewalks, blocks, the land edges and water front, the road-node graph, junction
// signal heads and the navigation sources. Also the entry point GenerateCityLayout.
#include "scenes/city/city_layout_builder.h"

#include <algorithm>

#include "scenes/city/city_generator.h"

namespace scenes {

CityLayout GenerateCityLayout(const CityDef& def) {
    citygen::CityLayoutBuilder builder(ValidatedCityDef(def));
    return builder.Build();
}

namespace citygen {

Heading Heading::Of(int dx, int dz) {
    static const int kYaw[3][3] = {
        // dz = -1, 0, 1
        {225, 270, 315},  // dx = -1
        {180, 0, 0},      // dx = 0 (0, 0 is no direction: faces +Z)
        {135, 90, 45},    // dx = 1
    };
    Heading h;
    h.dx = dx;
    h.dz = dz;
    h.yaw = kYaw[dx + 1][dz + 1];
    return h;
}

CityLayoutBuilder::CityLayoutBuilder(const CityDef& validated) : def_(validated) { seed_ = def_.seed; }

CityLayout CityLayoutBuilder::Build() {
    out_ = CityLayout{};
    out_.def = def_;
    MeasureGrid();
    LayStreets();
    LayJunctionsAndSegments();
    AddMidBlockCrossings();
    LaySidewalksAndBlocks();
    LayEdges();
    BuildRoadGraph();
    ChooseBlockKinds();
    RaiseBuildings();
    MakeSideStrips();
    // Markers go down in order of importance: a later kind moves aside for an earlier one.
    PlaceSignals();
    PlaceCrossingSignals();
    PlaceSpawnSlots();
    FurnishOpenSpaces();
    FurnishQuay();
    PlaceLamps();
    PlacePlayerStart();
    PlaceMissions();
    PlaceQuestPoints();
    PlacePickups();
    PlacePropPoints();
    PlaceStreetProps();
    CollectNavSources();
    return std::move(out_);
}

void CityLayoutBuilder::MeasureGrid() {
    nx_ = def_.blocksX;
    nz_ = def_.blocksZ;
    block_ = ToMm(def_.blockSize);
    road_ = ToMm(def_.roadWidth);
    walk_ = ToMm(def_.sidewalkWidth);
    lane_ = ToMm(def_.laneWidth);
    kerb_ = ToMm(def_.kerbHeight);
    crossW_ = ToMm(def_.crossingWidth);
    setback_ = ToMm(def_.crossingSetback);
    lanesPerDirection_ = def_.lanesPerDirection;
    pitch_ = block_ + road_;
    Mm width = nx_ * block_ + (nx_ + 1) * road_;
    Mm depth = nz_ * block_ + (nz_ + 1) * road_;
    x0_ = -width / 2;
    z0_ = -depth / 2;
    x1_ = x0_ + width;
    z1_ = z0_ + depth;
    outer_ = {x0_ - walk_, z0_ - walk_, x1_ + walk_, z1_ + walk_};
    out_.streetGrid = IRect{x0_, z0_, x1_, z1_}.ToRect();
    out_.kerbHeight = M(kerb_);
}

void CityLayoutBuilder::LayStreets() {
    CityRandom rng(seed_, kStreetStream);
    // The ring runs its node links anticlockwise seen from above: east along the south edge, north along the
    // east edge, west along the north edge, south along the west edge. Inner streets run from ring to ring,
    // so following next links from anywhere reaches the ring and from the ring everywhere.
    auto makeStreet = [&](StreetAxis axis, int line, int lines, Mm centre, int ringForwardLow,
                          int ringForwardHigh) {
        Street s;
        s.axis = axis;
        s.line = line;
        s.centre = M(centre);
        s.ring = line == 0 || line == lines;
        if (s.ring) {
            s.twoWay = true;
            s.forward = line == 0 ? ringForwardLow : ringForwardHigh;
        } else {
            s.twoWay = !rng.Chance(static_cast<int>(def_.oneWayChance * 1000.0f + 0.5f));
            s.forward = s.twoWay ? 1 : (rng.Chance(500) ? 1 : -1);
        }
        out_.streets.push_back(s);
    };
    for (int r = 0; r <= nz_; ++r) makeStreet(StreetAxis::X, r, nz_, JunctionZ0(r) + road_ / 2, 1, -1);
    for (int c = 0; c <= nx_; ++c) makeStreet(StreetAxis::Z, c, nx_, JunctionX0(c) + road_ / 2, -1, 1);
}

void CityLayoutBuilder::LayJunctionsAndSegments() {
    CityRandom rng(seed_, kSignalStream);
    for (int r = 0; r <= nz_; ++r) {
        for (int c = 0; c <= nx_; ++c) {
            Junction j;
            j.column = c;
            j.row = r;
            IRect rect{JunctionX0(c), JunctionZ0(r), JunctionX0(c) + road_, JunctionZ0(r) + road_};
            j.rect = rect.ToRect();
            j.centre = Point(rect.CentreX(), 0, rect.CentreZ());
            if (r < nz_) j.arms |= 1u << static_cast<int>(Compass::North);
            if (c < nx_) j.arms |= 1u << static_cast<int>(Compass::East);
            if (r > 0) j.arms |= 1u << static_cast<int>(Compass::South);
            if (c > 0) j.arms |= 1u << static_cast<int>(Compass::West);
            j.signalPhase = static_cast<float>(rng.Range(0, 1000)) / 1000.0f;
            out_.junctions.push_back(j);
        }
    }

    // Lanes of one segment: for each way of traffic, its lanes from the middle of the street outwards (a
    // one-way street spreads twice as many lanes across the whole carriageway, left to right).
    auto addLanes = [&](RoadSegment& seg, const Street& st, Mm startEdge, Mm endEdge, Mm centre) {
        std::vector<int> ways = st.twoWay ? std::vector<int>{1, -1} : std::vector<int>{st.forward};
        for (int dir : ways) {
            int count = st.twoWay ? lanesPerDirection_ : 2 * lanesPerDirection_;
            for (int k = 0; k < count; ++k) {
                // Offset to the right of the driving direction, in half millimetres made whole.
                Mm offset = st.twoWay ? (2 * k + 1) * lane_ / 2 : (2 * k - (count - 1)) * lane_ / 2;
                // Heading +X has its right at -Z; heading +Z has its right at +X.
                int rightSign = st.axis == StreetAxis::X ? -dir : dir;
                Mm across = centre + rightSign * offset;
                Lane lane;
                lane.direction = dir;
                lane.index = k;
                lane.width = M(lane_);
                Mm a = dir > 0 ? startEdge : endEdge;
                Mm b = dir > 0 ? endEdge : startEdge;
                lane.points.push_back(st.axis == StreetAxis::X ? Point(a, 0, across) : Point(across, 0, a));
                lane.points.push_back(st.axis == StreetAxis::X ? Point(b, 0, across) : Point(across, 0, b));
                seg.lanes.push_back(std::move(lane));
            }
        }
    };
    auto addCrossings = [&](int segIndex, const IRect& r, StreetAxis axis, int fromJ, int toJ) {
        Crossing a, b;
        if (axis == StreetAxis::X) {
            a.rect = IRect{r.minX + setback_, r.minZ, r.minX + setback_ + crossW_, r.maxZ}.ToRect();
            b.rect = IRect{r.maxX - setback_ - crossW_, r.minZ, r.maxX - setback_, r.maxZ}.ToRect();
        } else {
            a.rect = IRect{r.minX, r.minZ + setback_, r.maxX, r.minZ + setback_ + crossW_}.ToRect();
            b.rect = IRect{r.minX, r.maxZ - setback_ - crossW_, r.maxX, r.maxZ - setback_}.ToRect();
        }
        a.segment = b.segment = segIndex;
        a.junction = fromJ;
        b.junction = toJ;
        out_.crossings.push_back(a);
        out_.crossings.push_back(b);
    };

    for (int r = 0; r <= nz_; ++r) {
        for (int c = 0; c < nx_; ++c) {
            RoadSegment seg;
            seg.street = RowStreet(r);
            seg.fromJunction = out_.JunctionIndex(c, r);
            seg.toJunction = out_.JunctionIndex(c + 1, r);
            IRect rect{JunctionX0(c) + road_, JunctionZ0(r), JunctionX0(c + 1), JunctionZ0(r) + road_};
            seg.rect = rect.ToRect();
            addLanes(seg, out_.streets[seg.street], rect.minX, rect.maxX, rect.CentreZ());
            addCrossings(static_cast<int>(out_.segments.size()), rect, StreetAxis::X, seg.fromJunction,
                         seg.toJunction);
            out_.segments.push_back(std::move(seg));
        }
    }
    for (int c = 0; c <= nx_; ++c) {
        for (int r = 0; r < nz_; ++r) {
            RoadSegment seg;
            seg.street = ColumnStreet(c);
            seg.fromJunction = out_.JunctionIndex(c, r);
            seg.toJunction = out_.JunctionIndex(c, r + 1);
            IRect rect{JunctionX0(c), JunctionZ0(r) + road_, JunctionX0(c) + road_, JunctionZ0(r + 1)};
            seg.rect = rect.ToRect();
            addLanes(seg, out_.streets[seg.street], rect.minZ, rect.maxZ, rect.CentreX());
            addCrossings(static_cast<int>(out_.segments.size()), rect, StreetAxis::Z, seg.fromJunction,
                         seg.toJunction);
            out_.segments.push_back(std::move(seg));
        }
    }
}

void CityLayoutBuilder::LaySidewalksAndBlocks() {
    for (int r = 0; r < nz_; ++r) {
        for (int c = 0; c < nx_; ++c) {
            IRect b{JunctionX0(c) + road_, JunctionZ0(r) + road_, JunctionX0(c + 1), JunctionZ0(r + 1)};
            CityBlock block;
            block.column = c;
            block.row = r;
            block.rect = b.ToRect();
            IRect lot = b.Inset(walk_);
            block.lot = lot.ToRect();
            lots_.push_back(lot);
            int index = static_cast<int>(out_.blocks.size());
            out_.blocks.push_back(block);
            // The ring: full-width strips north and south, the east and west strips between them.
            const IRect ring[4] = {
                {b.minX, b.maxZ - walk_, b.maxX, b.maxZ},
                {b.minX, b.minZ, b.maxX, b.minZ + walk_},
                {b.minX, b.minZ + walk_, b.minX + walk_, b.maxZ - walk_},
                {b.maxX - walk_, b.minZ + walk_, b.maxX, b.maxZ - walk_},
            };
            for (const IRect& s : ring) out_.sidewalks.push_back({s.ToRect(), index});
        }
    }
    // The outer sidewalk round the ring streets; its corners belong to the north and south strips.
    const IRect outer[4] = {
        {outer_.minX, z1_, outer_.maxX, outer_.maxZ},
        {outer_.minX, outer_.minZ, outer_.maxX, z0_},
        {outer_.minX, z0_, x0_, z1_},
        {x1_, z0_, outer_.maxX, z1_},
    };
    for (const IRect& s : outer) out_.sidewalks.push_back({s.ToRect(), -1});
}

void CityLayoutBuilder::LayEdges() {
    WaterSide side = def_.waterSide;
    Mm quay = ToMm(def_.quayWidth);
    Mm margin = ToMm(def_.edgeMargin);
    auto depthOf = [&](WaterSide s) { return side == s ? quay : margin; };
    land_ = {outer_.minX - depthOf(WaterSide::West), outer_.minZ - depthOf(WaterSide::South),
             outer_.maxX + depthOf(WaterSide::East), outer_.maxZ + depthOf(WaterSide::North)};
    // The frame between the outer sidewalk and the land's edge: north and south strips take the corners.
    struct Edge {
        WaterSide side;
        IRect rect;
    };
    const Edge edges[4] = {
        {WaterSide::North, {land_.minX, outer_.maxZ, land_.maxX, land_.maxZ}},
        {WaterSide::South, {land_.minX, land_.minZ, land_.maxX, outer_.minZ}},
        {WaterSide::West, {land_.minX, outer_.minZ, outer_.minX, outer_.maxZ}},
        {WaterSide::East, {outer_.maxX, outer_.minZ, land_.maxX, outer_.maxZ}},
    };
    for (const Edge& e : edges) {
        if (e.rect.Width() <= 0 || e.rect.Depth() <= 0) continue;
        if (e.side == side)
            out_.water.quay = e.rect.ToRect();
        else
            out_.margins.push_back(e.rect.ToRect());
    }
    IRect bounds = land_;
    if (side != WaterSide::None) {
        Mm w = ToMm(def_.waterWidth);
        IRect water;
        switch (side) {
            case WaterSide::North:
                water = {land_.minX, land_.maxZ, land_.maxX, land_.maxZ + w};
                break;
            case WaterSide::South:
                water = {land_.minX, land_.minZ - w, land_.maxX, land_.minZ};
                break;
            case WaterSide::East:
                water = {land_.maxX, land_.minZ, land_.maxX + w, land_.maxZ};
                break;
            case WaterSide::West:
                water = {land_.minX - w, land_.minZ, land_.minX, land_.maxZ};
                break;
            case WaterSide::None:
                break;
        }
        out_.water.present = true;
        out_.water.side = side;
        out_.water.water = water.ToRect();
        out_.water.surface = M(ToMm(def_.waterLevel));
        out_.water.bottom = M(ToMm(def_.waterLevel) - 4000);
        bounds = {std::min(bounds.minX, water.minX), std::min(bounds.minZ, water.minZ),
                  std::max(bounds.maxX, water.maxX), std::max(bounds.maxZ, water.maxZ)};
    }
    out_.land = land_.ToRect();
    out_.bounds = bounds.ToRect();
    occupied_.Reset(bounds, 16000);
    carRoom_.Reset(bounds, 16000);
}

void CityLayoutBuilder::BuildRoadGraph() {
    // Junction centres are nodes 0..J-1 (same index as the junction), segment nodes follow.
    Mm stop = road_ / 2 + setback_ + crossW_ + 2000;  // where a car waits before the crossing
    Mm spacing = ToMm(def_.nodeSpacing);
    // Two-way: from the node line to the middle of the right-hand lane. One-way: half the carriageway of
    // lanes, the spread cars keep their offset within.
    Mm twoWayWidth = (2 * lanesPerDirection_ - 1) * lane_ / 2;
    Mm oneWayWidth = lanesPerDirection_ * lane_;
    for (Junction& j : out_.junctions) {
        RoadGraphNode n;
        n.position = j.centre;
        n.junction = static_cast<int>(&j - out_.junctions.data());
        bool twoWay = out_.streets[RowStreet(j.row)].twoWay || out_.streets[ColumnStreet(j.column)].twoWay;
        n.mode = twoWay ? NodeMode::TwoWay : NodeMode::OneWay;
        n.widthDistance = M(twoWay ? twoWayWidth : oneWayWidth);
        j.node = n.junction;
        out_.nodes.push_back(n);
    }
    auto link = [&](int a, int b) {
        out_.nodes[a].next.push_back(b);
        out_.nodes[b].previous.push_back(a);
    };
    for (int s = 0; s < static_cast<int>(out_.streets.size()); ++s) {
        const Street& st = out_.streets[s];
        int lines = st.axis == StreetAxis::X ? nx_ : nz_;  // segments along this street
        std::vector<int> chain;                            // node ids in +axis order
        for (int k = 0; k < lines; ++k) {
            int segIndex = st.axis == StreetAxis::X ? RowSegment(k, st.line) : ColumnSegment(st.line, k);
            RoadSegment& seg = out_.segments[segIndex];
            chain.push_back(seg.fromJunction);
            Mm from = (st.axis == StreetAxis::X ? JunctionX0(k) : JunctionZ0(k)) + road_ / 2;
            Mm a = from + stop, b = from + pitch_ - stop;
            int gaps = std::max(1, (b - a + spacing - 1) / spacing);
            Mm centre = ToMm(st.centre);
            for (int g = 0; g <= gaps; ++g) {
                Mm at = a + static_cast<Mm>(static_cast<int64_t>(b - a) * g / gaps);
                RoadGraphNode n;
                n.position = st.axis == StreetAxis::X ? Point(at, 0, centre) : Point(centre, 0, at);
                n.segment = segIndex;
                n.mode = st.twoWay ? NodeMode::TwoWay : NodeMode::OneWay;
                n.widthDistance = M(st.twoWay ? twoWayWidth : oneWayWidth);
                seg.nodes.push_back(static_cast<int>(out_.nodes.size()));
                chain.push_back(static_cast<int>(out_.nodes.size()));
                out_.nodes.push_back(n);
            }
            // Lanes get the node stations as inner points, so a lane and the node line stay in step.
            for (Lane& lane : seg.lanes) {
                std::vector<engine::Vector3> pts{lane.points.front()};
                for (size_t i = 0; i < seg.nodes.size(); ++i) {
                    size_t k2 = lane.direction > 0 ? i : seg.nodes.size() - 1 - i;
                    engine::Vector3 p = out_.nodes[seg.nodes[k2]].position;
                    if (st.axis == StreetAxis::X)
                        p.z = lane.points.front().z;
                    else
                        p.x = lane.points.front().x;
                    pts.push_back(p);
                }
                pts.push_back(lane.points.back());
                lane.points = std::move(pts);
            }
        }
        int lastSeg =
            st.axis == StreetAxis::X ? RowSegment(lines - 1, st.line) : ColumnSegment(st.line, lines - 1);
        chain.push_back(out_.segments[lastSeg].toJunction);
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            if (st.forward > 0)
                link(chain[i], chain[i + 1]);
            else
                link(chain[i + 1], chain[i]);
        }
    }
}

void CityLayoutBuilder::PlaceSignals() {
    Mm reach = road_ / 2 + 600;  // from the junction centre to the pole on the sidewalk corner
    Mm stopLine = road_ / 2 + setback_ + crossW_ + 500;
    for (const Junction& j : out_.junctions) {
        int armCount = 0;
        for (int a = 0; a < 4; ++a) armCount += j.HasArm(static_cast<Compass>(a)) ? 1 : 0;
        if (armCount < 3) continue;  // a bend of the ring needs no signal
        Mm cx = ToMm(j.centre.x), cz = ToMm(j.centre.z);
        for (int a = 0; a < 4; ++a) {
            Compass arm = static_cast<Compass>(a);
            if (!j.HasArm(arm)) continue;
            bool alongZ = arm == Compass::North || arm == Compass::South;
            const Street& st = out_.streets[alongZ ? ColumnStreet(j.column) : RowStreet(j.row)];
            // Heading of the traffic that enters the junction from this arm.
            int hx = arm == Compass::West ? 1 : arm == Compass::East ? -1 : 0;
            int hz = arm == Compass::South ? 1 : arm == Compass::North ? -1 : 0;
            int along = alongZ ? hz : hx;
            if (!st.twoWay && st.forward != along) continue;  // one-way traffic leaves the junction here
            Heading h = Heading::Of(hx, hz);
            Heading right = h.Right();
            SignalHead s;
            s.junction = static_cast<int>(&j - out_.junctions.data());
            s.approach = arm;
            s.phaseGroup = alongZ ? 0 : 1;
            Mm px = cx - hx * reach + right.dx * reach, pz = cz - hz * reach + right.dz * reach;
            s.pose = MakePose(px, kerb_, pz, h.Back());
            occupied_.Reserve(IRect::Around(px, pz, 300, 300));
            Mm laneOffset = st.twoWay ? lanesPerDirection_ * lane_ / 2 : 0;
            s.stopLine = Point(cx - hx * stopLine + right.dx * laneOffset, 0,
                               cz - hz * stopLine + right.dz * laneOffset);
            int seg = -1;
            switch (arm) {
                case Compass::East:
                    seg = RowSegment(j.column, j.row);
                    break;
                case Compass::West:
                    seg = RowSegment(j.column - 1, j.row);
                    break;
                case Compass::North:
                    seg = ColumnSegment(j.column, j.row);
                    break;
                case Compass::South:
                    seg = ColumnSegment(j.column, j.row - 1);
                    break;
            }
            const std::vector<int>& nodes = out_.segments[seg].nodes;
            bool atStart =
                arm == Compass::East || arm == Compass::North;  // the segment starts at this junction
            s.stopNode = atStart ? nodes.front() : nodes.back();
            out_.signals.push_back(s);
        }
    }
}

void CityLayoutBuilder::CollectNavSources() {
    Mm kerb = kerb_;
    auto add = [&](const Rect& r, float bottom, float top, NavArea area) {
        out_.navSources.push_back({r, bottom, top, area});
    };
    const float slab = -0.3f;  // every ground source is a slab reaching this far down
    // Road: junction boxes and the segments with their crossings cut out.
    for (const Junction& j : out_.junctions) add(j.rect, slab, 0.0f, NavArea::Road);
    for (const RoadSegment& seg : out_.segments) {
        IRect r{ToMm(seg.rect.minX), ToMm(seg.rect.minZ), ToMm(seg.rect.maxX), ToMm(seg.rect.maxZ)};
        bool alongX = out_.streets[seg.street].axis == StreetAxis::X;
        Mm a = alongX ? r.minX : r.minZ, b = alongX ? r.maxX : r.maxZ;
        // The road between the crossings of this segment (in order along it).
        std::vector<std::pair<Mm, Mm>> gaps;
        for (const Crossing& x : out_.crossings) {
            if (&out_.segments[x.segment] != &seg) continue;
            gaps.push_back(alongX ? std::pair{ToMm(x.rect.minX), ToMm(x.rect.maxX)}
                                  : std::pair{ToMm(x.rect.minZ), ToMm(x.rect.maxZ)});
        }
        std::sort(gaps.begin(), gaps.end());
        Mm from = a;
        gaps.push_back({b, b});
        for (const auto& [c0, c1] : gaps) {
            if (c0 > from) {
                IRect piece = alongX ? IRect{from, r.minZ, c0, r.maxZ} : IRect{r.minX, from, r.maxX, c0};
                add(piece.ToRect(), slab, 0.0f, NavArea::Road);
            }
            from = std::max(from, c1);
        }
    }
    // Pedestrian: crossings (painted on the road), sidewalks and the quay.
    for (const Crossing& c : out_.crossings) add(c.rect, slab, 0.0f, NavArea::Pedestrian);
    for (const Sidewalk& s : out_.sidewalks) add(s.rect, slab, M(kerb), NavArea::Pedestrian);
    if (out_.water.present) add(out_.water.quay, out_.water.bottom, M(kerb), NavArea::Pedestrian);
    // Walkable: parks, plazas, the yards of building lots and the grass margins.
    for (const CityBlock& b : out_.blocks) add(b.lot, slab, M(kerb), NavArea::Walkable);
    for (const Rect& m : out_.margins) add(m, slab, M(kerb), NavArea::Walkable);
    // Not walkable: buildings (their roofs included) and the water.
    for (size_t i = 0; i < out_.buildings.size(); ++i)
        add(out_.buildings[i].footprint, 0.0f, out_.roofs[i].top, NavArea::NotWalkable);
    if (out_.water.present)
        add(out_.water.water, out_.water.bottom, out_.water.surface, NavArea::NotWalkable);
}

// ---------------------------------------------------------------------------------------------------------

void Occupancy::Reset(const IRect& area, Mm cell) {
    area_ = area;
    cell_ = cell;
    cols_ = std::max(1, (area.Width() + cell - 1) / cell);
    rows_ = std::max(1, (area.Depth() + cell - 1) / cell);
    rects_.clear();
    cells_.assign(static_cast<size_t>(cols_) * rows_, {});
}

void Occupancy::CellRange(const IRect& r, int& x0, int& z0, int& x1, int& z1) const {
    x0 = std::clamp((r.minX - area_.minX) / cell_, 0, cols_ - 1);
    x1 = std::clamp((r.maxX - area_.minX) / cell_, 0, cols_ - 1);
    z0 = std::clamp((r.minZ - area_.minZ) / cell_, 0, rows_ - 1);
    z1 = std::clamp((r.maxZ - area_.minZ) / cell_, 0, rows_ - 1);
}

bool Occupancy::IsFree(const IRect& r) const {
    int x0, z0, x1, z1;
    CellRange(r, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (int i : cells_[static_cast<size_t>(z) * cols_ + x])
                if (rects_[i].Overlaps(r)) return false;
    return true;
}

void Occupancy::Reserve(const IRect& r) {
    int x0, z0, x1, z1;
    CellRange(r, x0, z0, x1, z1);
    int id = static_cast<int>(rects_.size());
    rects_.push_back(r);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z) * cols_ + x].push_back(id);
}

}  // namespace citygen
}  // namespace scenes
