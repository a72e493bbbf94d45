// Small helpers of the city layout data: headings of a pose, display names, and the layout digest.
#include "scenes/city/city_layout.h"

#include <cmath>
#include <cstring>

#include "engine/math/mathf.h"

namespace scenes {

// Turns layout data into derived values: unit direction vectors from a yaw, fixed strings from
// enum values, and one 64-bit number from a whole layout. The digest walks the layout top down,
// with LayoutHash feeding each member to a Digest, whose Add overloads break structs and lists
// into scalars until only bytes reach the running state. That state depends on everything fed
// before it, so the order of the Add calls is part of the result. The hand-written member lists
// have to keep pace with the structs, whose defaulted equality picks up new fields by itself.
engine::Vector3 Pose::Forward() const {
    // Whole quarter turns come out exact, so marker headings compare cleanly in tests.
    float y = std::fmod(yaw, 360.0f);
    // fmod keeps the sign of its first argument, so a yaw of -90 stays -90 here and becomes 270,
    // which then matches the exact -X case; 450 reduces to 90 and needs no shift.
    if (y < 0) y += 360.0f;
    if (y == 0.0f) return {0, 0, 1};
    if (y == 90.0f) return {1, 0, 0};
    if (y == 180.0f) return {0, 0, -1};
    if (y == 270.0f) return {-1, 0, 0};
    float r = y * engine::Mathf::Deg2Rad;
    // Yaw is measured from +Z towards +X, so sine gives x and cosine gives z: 45 degrees yields
    // about (0.707, 0, 0.707).
    return {std::sin(r), 0.0f, std::cos(r)};
}

engine::Vector3 Pose::Right() const {
    engine::Vector3 f = Forward();
    // Swapping the components and negating one is an exact quarter turn without trigonometry:
    // facing +Z (0, 0, 1) gives +X (1, 0, 0), and facing +X gives -Z.
    return {f.z, 0.0f, -f.x};
}

const char* CompassName(Compass c) {
    // Having no default label lets the compiler warn when a new enumerator lacks a case; a number
    // cast to the enum that matches none falls through to "?".
    switch (c) {
        case Compass::North:
            return "North";
        case Compass::East:
            return "East";
        case Compass::South:
            return "South";
        case Compass::West:
            return "West";
    }
    return "?";
}

const char* NavAreaName(NavArea a) {
    switch (a) {
        case NavArea::Walkable:
            return "Walkable";
        // This name contains a space, unlike its enumerator, so text comparisons must use this
        // exact spelling.
        case NavArea::NotWalkable:
            return "Not Walkable";
        case NavArea::Jump:
            return "Jump";
        case NavArea::Pedestrian:
            return "Pedestrian";
        case NavArea::Road:
            return "Road";
    }
    return "?";
}

const char* PropKindName(PropKind k) {
    switch (k) {
        case PropKind::Bench:
            return "Bench";
        case PropKind::Bin:
            return "Bin";
        case PropKind::Hydrant:
            return "Hydrant";
        case PropKind::Tree:
            return "Tree";
        case PropKind::Planter:
            return "Planter";
        case PropKind::Fountain:
            return "Fountain";
        case PropKind::Bollard:
            return "Bollard";
    }
    return "?";
}

namespace {

// FNV-1a over the values in a fixed order; every container is prefixed by its size so that moving an
// element from one list to the next changes the digest.
class Digest {
public:
    uint64_t value() const { return h_; }

    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            // The product wraps modulo 2^64, which is well defined for unsigned types. XOR before
            // multiply is what makes this the 1a variant; swapping the two changes every digest.
            h_ *= 0x100000001B3ull;
        }
    }
    // The scalar overloads all end here, so each number takes eight bytes whatever its own type.
    void Add(uint64_t v) { Bytes(&v, sizeof v); }
    // Going through int64_t keeps the sign, so the index -1 used for "none" becomes all one bits.
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v)); }
    void Add(float v) {
        if (v == 0.0f) v = 0.0f;  // -0 and +0 compare equal, so they digest alike
        uint32_t bits;
        // Hashes the exact bit pattern, so a difference in the last bit of one coordinate changes
        // the digest.
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    // Scoped enums don't convert implicitly to integers, so they need this overload; the
    // constraint keeps it from competing for plain numbers.
    template <class E>
    requires std::is_enum_v<E>
    void Add(E e) { Add(static_cast<uint64_t>(e)); }
    void Add(const engine::Vector3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const engine::Vector4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(const Rect& r) { Add(r.minX), Add(r.minZ), Add(r.maxX), Add(r.maxZ); }
    void Add(const Pose& p) { Add(p.position), Add(p.yaw); }
    // Recurses through the overload for the element type, including lists within lists. An empty
    // list still feeds its size of 0. Without sizes, the lists {a, b}, {} and {a}, {b} would feed
    // identical bytes.
    template <class T>
    void Add(const std::vector<T>& v) {
        Add(static_cast<uint64_t>(v.size()));
        for (const T& x : v) Add(x);
    }

    void Add(const CityDef& d) {
        // The cast is required: a uint32_t converts equally well to several of the scalar
        // overloads, so the bare call would be ambiguous.
        Add(static_cast<uint64_t>(d.seed));
        Add(d.blocksX), Add(d.blocksZ), Add(d.blockSize), Add(d.roadWidth), Add(d.lanesPerDirection);
        Add(d.laneWidth), Add(d.sidewalkWidth), Add(d.kerbHeight), Add(d.crossingWidth),
            Add(d.crossingSetback);
        Add(d.oneWayChance), Add(d.waterSide), Add(d.waterWidth), Add(d.quayWidth), Add(d.waterLevel);
        Add(d.edgeMargin), Add(d.parkCount), Add(d.plazaCount), Add(d.minBuildingHeight);
        Add(d.maxBuildingHeight), Add(d.alleyWidth), Add(d.roofThickness), Add(d.nodeSpacing);
        Add(d.spawnSlotSpacing), Add(d.lampSpacing), Add(d.pickupSpacing), Add(d.questPointCount);
        Add(d.questPointSeparation), Add(d.missionCount), Add(d.missionSpawnCount);
        // Fed last although declared earlier in the struct; moving them would change the digest of
        // every layout.
        Add(d.midBlockCrossingChance), Add(d.midBlockCrossingMinLength);
    }
    void Add(const Street& s) {
        Add(s.axis), Add(s.line), Add(s.centre), Add(s.twoWay), Add(s.forward), Add(s.ring);
    }
    void Add(const Junction& j) {
        Add(j.column), Add(j.row), Add(j.rect), Add(j.centre), Add(static_cast<int>(j.arms)), Add(j.node);
        Add(j.signalPhase);
    }
    void Add(const Lane& l) { Add(l.points), Add(l.direction), Add(l.index), Add(l.width); }
    void Add(const RoadSegment& s) {
        Add(s.street), Add(s.fromJunction), Add(s.toJunction), Add(s.rect), Add(s.lanes), Add(s.nodes);
    }
    void Add(const Crossing& c) { Add(c.rect), Add(c.segment), Add(c.junction); }
    void Add(const Sidewalk& s) { Add(s.rect), Add(s.block); }
    void Add(const CityBlock& b) { Add(b.column), Add(b.row), Add(b.rect), Add(b.lot), Add(b.kind); }
    void Add(const Building& b) {
        Add(b.footprint), Add(b.height), Add(b.colour), Add(b.palette), Add(b.block);
    }
    void Add(const Roof& r) {
        Add(r.rect), Add(r.bottom), Add(r.top), Add(r.colour), Add(r.palette), Add(r.building);
    }
    void Add(const OpenSpace& o) { Add(o.rect), Add(o.kind), Add(o.block); }
    void Add(const LampPost& l) { Add(l.pose), Add(l.height); }
    void Add(const StreetProp& p) { Add(p.kind), Add(p.pose), Add(p.radius); }
    void Add(const CrossingSignal& s) { Add(s.pose), Add(s.crossing); }
    void Add(const SignalHead& s) {
        Add(s.junction), Add(s.approach), Add(s.pose), Add(s.phaseGroup), Add(s.stopNode), Add(s.stopLine);
    }
    // Links are hashed as list indices, so renumbering the nodes changes the digest even if the
    // graph keeps its shape.
    void Add(const RoadGraphNode& n) {
        Add(n.position), Add(n.next), Add(n.previous), Add(n.widthDistance), Add(n.mode), Add(n.segment);
        Add(n.junction);
    }
    void Add(const SpawnSlot& s) { Add(s.pose), Add(s.segment), Add(s.side); }
    void Add(const MissionSite& m) { Add(m.start), Add(m.spawns), Add(m.block); }
    void Add(const WaterFront& w) {
        Add(w.present), Add(w.side), Add(w.water), Add(w.surface), Add(w.bottom), Add(w.quay);
    }
    void Add(const NavSource& n) { Add(n.rect), Add(n.bottom), Add(n.top), Add(n.area); }

private:
    // The start value must not be zero, or leading zero bytes would leave the state at zero and go
    // uncounted.
    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

// The definition is hashed too, so layouts from different seeds feed different bytes even where
// their geometry matches. Different digests prove that layouts differ, while equal ones only make
// equality very likely.
uint64_t LayoutHash(const CityLayout& c) {
    Digest d;
    d.Add(c.def);
    d.Add(c.streetGrid), d.Add(c.land), d.Add(c.bounds), d.Add(c.kerbHeight);
    d.Add(c.streets), d.Add(c.junctions), d.Add(c.segments), d.Add(c.crossings), d.Add(c.sidewalks);
    d.Add(c.blocks), d.Add(c.buildings), d.Add(c.roofs), d.Add(c.openSpaces), d.Add(c.margins);
    d.Add(c.lamps), d.Add(c.props), d.Add(c.signals), d.Add(c.crossingSignals), d.Add(c.nodes),
        d.Add(c.spawnSlots);
    d.Add(c.pickupPoints), d.Add(c.propPoints), d.Add(c.questPoints), d.Add(c.missions);
    d.Add(c.playerStart), d.Add(c.water), d.Add(c.navSources);
    return d.value();
}

}  // namespace scenes
