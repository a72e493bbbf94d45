// City generator, sidewalk part: the two sidewalk sides of every road segment and what stands on them —
// police spawn slots by the kerb, lamp posts, pickup spawn points, street prop points, benches, bins and
// hydrants — and the player start, the mission sites and the quest points.
#include <algorithm>

#include "scenes/city/city_layout_builder.h"

namespace scenes::citygen {

void SideStrip::ToWorld(Mm t, Mm lat, Mm& x, Mm& z) const {
    if (axis == StreetAxis::X) {
        x = along0 + t;
        z = kerb + outward * lat;
    } else {
        z = along0 + t;
        x = kerb + outward * lat;
    }
}

IRect SideStrip::Local(Mm t0, Mm t1, Mm lat0, Mm lat1) const {
    Mm ax, az, bx, bz;
    ToWorld(t0, lat0, ax, az);
    ToWorld(t1, lat1, bx, bz);
    return {std::min(ax, bx), std::min(az, bz), std::max(ax, bx), std::max(az, bz)};
}

Heading SideStrip::AlongPlus() const { return axis == StreetAxis::X ? Heading::Of(1, 0) : Heading::Of(0, 1); }
Heading SideStrip::Outward() const {
    return axis == StreetAxis::X ? Heading::Of(0, outward) : Heading::Of(outward, 0);
}

void CityLayoutBuilder::MakeSideStrips() {
    for (int si = 0; si < static_cast<int>(out_.segments.size()); ++si) {
        const RoadSegment& seg = out_.segments[si];
        const Street& st = out_.streets[seg.street];
        const Junction& from = out_.junctions[seg.fromJunction];
        int c = from.column, r = from.row;
        SideStrip a, b;
        a.segment = b.segment = si;
        a.axis = b.axis = st.axis;
        a.length = b.length = block_;
        // Traffic keeps right: heading +X drives on the -Z half, heading +Z on the +X half.
        if (st.axis == StreetAxis::X) {
            a.along0 = b.along0 = JunctionX0(c) + road_;
            a.side = Compass::North;
            a.kerb = JunctionZ0(r) + road_;
            a.outward = 1;
            a.block = r < nz_ ? out_.BlockIndex(c, r) : -1;
            a.laneDirection = st.twoWay ? -1 : st.forward;
            b.side = Compass::South;
            b.kerb = JunctionZ0(r);
            b.outward = -1;
            b.block = r > 0 ? out_.BlockIndex(c, r - 1) : -1;
            b.laneDirection = st.twoWay ? 1 : st.forward;
        } else {
            a.along0 = b.along0 = JunctionZ0(r) + road_;
            a.side = Compass::East;
            a.kerb = JunctionX0(c) + road_;
            a.outward = 1;
            a.block = c < nx_ ? out_.BlockIndex(c, r) : -1;
            a.laneDirection = st.twoWay ? 1 : st.forward;
            b.side = Compass::West;
            b.kerb = JunctionX0(c);
            b.outward = -1;
            b.block = c > 0 ? out_.BlockIndex(c - 1, r) : -1;
            b.laneDirection = st.twoWay ? -1 : st.forward;
        }
        strips_.push_back(a);
        strips_.push_back(b);
    }
}

namespace {

// The stretch of a strip clear of the crossing landings at both ends.
struct Stretch {
    Mm from, to;
};

// count stations spread over a stretch, each in the middle of its share.
Mm Station(const Stretch& s, int k, int count) {
    return s.from + static_cast<Mm>(static_cast<int64_t>(s.to - s.from) * (2 * k + 1) / (2 * count));
}

int StationCount(const Stretch& s, Mm spacing) {
    return std::max(1, (s.to - s.from + spacing - 1) / spacing);
}

// The octant heading from (x, z) towards (tx, tz).
Heading Towards(Mm x, Mm z, Mm tx, Mm tz) {
    int64_t dx = static_cast<int64_t>(tx) - x, dz = static_cast<int64_t>(tz) - z;
    int64_t ax = dx < 0 ? -dx : dx, az = dz < 0 ? -dz : dz;
    int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sz = dz > 0 ? 1 : dz < 0 ? -1 : 0;
    // Within about 22 degrees of an axis, face along the axis.
    if (ax * 5 < az * 2) sx = 0;
    if (az * 5 < ax * 2) sz = 0;
    if (sx == 0 && sz == 0) sz = 1;
    return Heading::Of(sx, sz);
}

}  // namespace

bool CityLayoutBuilder::FindWalkSpot(const SideStrip& s, Mm t, Mm half, Mm& x, Mm& z) {
    Mm clear = setback_ + crossW_ + 500;
    const Mm shifts[] = {0, 3000, -3000, 6000, -6000, 9000, -9000};
    for (Mm d : shifts) {
        Mm at = t + d;
        if (at - half < clear || at + half > s.length - clear) continue;
        IRect r = s.Local(at - half, at + half, WalkLat() - half, WalkLat() + half);
        if (!occupied_.TryReserve(r)) continue;
        s.ToWorld(at, WalkLat(), x, z);
        return true;
    }
    return false;
}

void CityLayoutBuilder::PlaceSpawnSlots() {
    // Along each side, clear of the crossings by the junctions and of the sidewalk's corners: slots at both
    // ends of the free stretch and at most spawnSlotSpacing apart between them; the other side of the street
    // takes the points half way between (staggered), so that every spot of the street has slots 10 to 15 m
    // away, where the police look. A slot that would stand on a crossing's landing or by a signal pole moves
    // along the kerb, or is dropped. The car's room keeps lamps and props out; markers only keep off the
    // slot's own spot.
    const Mm spacing = ToMm(def_.spawnSlotSpacing);
    const Mm lat = std::min<Mm>(1500, walk_ / 2);
    const Mm halfCar = 2200;
    const Mm clear = std::max(setback_ + crossW_ + 500, walk_) + halfCar;
    const Mm shifts[] = {0, 1500, -1500, 3000, -3000};
    for (const SideStrip& s : strips_) {
        const Mm from = clear, to = s.length - clear;
        if (to < from) continue;
        const Mm free = to - from;
        const int steps = free / spacing;  // shares of about `spacing`
        const bool staggered = s.side == Compass::South || s.side == Compass::West;
        std::vector<Mm> stations;
        if (steps == 0) {
            stations.push_back(from + free / 2);
        } else if (staggered) {
            for (int k = 0; k < steps; ++k)
                stations.push_back(from +
                                   static_cast<Mm>(static_cast<int64_t>(free) * (2 * k + 1) / (2 * steps)));
        } else {
            for (int k = 0; k <= steps; ++k)
                stations.push_back(from + static_cast<Mm>(static_cast<int64_t>(free) * k / steps));
        }
        for (Mm centre : stations) {
            for (Mm shift : shifts) {
                const Mm t = centre + shift;
                if (t < from || t > to) continue;
                IRect room =
                    s.Local(t - halfCar, t + halfCar, std::max<Mm>(0, lat - 900), std::min(walk_, lat + 900));
                if (!occupied_.IsFree(room) || !carRoom_.TryReserve(room)) continue;
                occupied_.Reserve(s.Local(t - 750, t + 750, lat - 750, lat + 750));
                Mm x, z;
                s.ToWorld(t, lat, x, z);
                Heading h = s.axis == StreetAxis::X ? Heading::Of(s.laneDirection, 0)
                                                    : Heading::Of(0, s.laneDirection);
                out_.spawnSlots.push_back({MakePose(x, kerb_, z, h), s.segment, s.side});
                break;
            }
        }
    }
}

void CityLayoutBuilder::PlaceLamps() {
    Mm clear = setback_ + crossW_ + 500;
    Mm spacing = ToMm(def_.lampSpacing);
    for (const SideStrip& s : strips_) {
        Stretch st{clear, s.length - clear};
        int n = StationCount(st, spacing);
        for (int k = 0; k < n; ++k) {
            // A lamp moves along the kerb out of a spawn slot's way rather than being dropped.
            for (Mm shift : {0, 3500, -3500, 6000, -6000}) {
                Mm t = Station(st, k, n) + shift;
                if (t - 250 < st.from || t + 250 > st.to) continue;
                IRect spot = s.Local(t - 250, t + 250, 250, 750);
                if (!carRoom_.IsFree(spot) || !occupied_.TryReserve(spot)) continue;
                Mm x, z;
                s.ToWorld(t, 500, x, z);
                out_.lamps.push_back({MakePose(x, kerb_, z, s.Outward().Back()), 6.0f});
                break;
            }
        }
    }
}

void CityLayoutBuilder::PlacePickups() {
    Mm clear = setback_ + crossW_ + 500;
    Mm spacing = ToMm(def_.pickupSpacing);
    for (const SideStrip& s : strips_) {
        Stretch st{clear, s.length - clear};
        int n = StationCount(st, spacing);
        for (int k = 0; k < n; ++k) {
            Mm x, z;
            if (FindWalkSpot(s, Station(st, k, n), 600, x, z))
                out_.pickupPoints.push_back(MakePose(x, kerb_, z, s.AlongPlus()));
        }
    }
}

void CityLayoutBuilder::PlacePropPoints() {
    // A prop point keeps the spot 10 m along its right free as well: a barrel may be put there.
    const Mm kBarrel = 10000, kHalf = 700;
    Mm clear = setback_ + crossW_ + 500;
    for (const SideStrip& s : strips_) {
        Mm mid = s.length / 2;
        const Mm tries[] = {mid - 5000, mid + 5000, mid - 2500, mid + 2500, mid};
        bool placed = false;
        for (Mm t : tries) {
            for (int dir : {1, -1}) {
                Mm tb = t + dir * kBarrel;
                if (t - kHalf < clear || t + kHalf > s.length - clear) continue;
                if (tb - kHalf < clear || tb + kHalf > s.length - clear) continue;
                IRect here = s.Local(t - kHalf, t + kHalf, WalkLat() - kHalf, WalkLat() + kHalf);
                IRect there = s.Local(tb - kHalf, tb + kHalf, WalkLat() - kHalf, WalkLat() + kHalf);
                if (!occupied_.IsFree(here) || !occupied_.IsFree(there)) continue;
                occupied_.Reserve(here);
                occupied_.Reserve(there);
                // Face the road or the buildings, whichever puts the right side along dir.
                Heading along = s.AlongPlus();
                Heading face = s.Outward();
                Heading right = face.Right();
                if (right.dx != along.dx * dir || right.dz != along.dz * dir) face = face.Back();
                Mm x, z;
                s.ToWorld(t, WalkLat(), x, z);
                out_.propPoints.push_back(MakePose(x, kerb_, z, face));
                placed = true;
                break;
            }
            if (placed) break;
        }
    }
}

void CityLayoutBuilder::PlaceStreetProps() {
    CityRandom rng(seed_, kPropStream);
    Mm clear = setback_ + crossW_ + 500;
    Mm lat = walk_ - 900;
    for (const SideStrip& s : strips_) {
        Heading faceRoad = s.Outward().Back();
        // One hydrant by the kerb near the start of some sides.
        if (rng.Chance(400)) {
            Mm t = clear + 1000;
            IRect spot = s.Local(t - 250, t + 250, 250, 750);
            if (carRoom_.IsFree(spot) && occupied_.TryReserve(spot)) {
                Mm x, z;
                s.ToWorld(t, 500, x, z);
                out_.props.push_back({PropKind::Hydrant, MakePose(x, kerb_, z, faceRoad), 0.25f});
            }
        }
        for (Mm t = clear + 4000; t + 900 <= s.length - clear; t += 8000) {
            int roll = rng.Range(0, 1000);
            if (roll < 450) continue;
            PropKind kind = roll < 670 ? PropKind::Bench : roll < 860 ? PropKind::Bin : PropKind::Planter;
            Mm half = kind == PropKind::Bench ? 900 : kind == PropKind::Bin ? 300 : 500;
            IRect spot = s.Local(t - half, t + half, lat - half, lat + half);
            if (!carRoom_.IsFree(spot) || !occupied_.TryReserve(spot)) continue;
            Mm x, z;
            s.ToWorld(t, lat, x, z);
            out_.props.push_back({kind, MakePose(x, kerb_, z, faceRoad), M(half)});
        }
    }
}

void CityLayoutBuilder::PlacePlayerStart() {
    // The block sidewalk nearest the middle of the city.
    const SideStrip* best = nullptr;
    int64_t bestD = 0;
    for (const SideStrip& s : strips_) {
        if (s.block < 0) continue;
        Mm x, z;
        s.ToWorld(s.length / 2, WalkLat(), x, z);
        int64_t d = static_cast<int64_t>(x) * x + static_cast<int64_t>(z) * z;
        if (!best || d < bestD) best = &s, bestD = d;
    }
    Mm x = 0, z = 0;
    if (best && FindWalkSpot(*best, best->length / 2, 700, x, z)) {
        out_.playerStart = MakePose(x, kerb_, z, best->AlongPlus());
        return;
    }
    // Unreachable with a validated definition; keep a sane pose all the same.
    out_.playerStart = MakePose(0, kerb_, 0, Heading::Of(0, 1));
}

void CityLayoutBuilder::PlaceMissions() {
    CityRandom rng(seed_, kMissionStream);
    if (def_.missionCount == 0) return;
    std::vector<int> blocks;
    for (size_t i = 0; i < out_.blocks.size(); ++i) blocks.push_back(static_cast<int>(i));
    for (size_t i = blocks.size(); i > 1; --i)
        std::swap(blocks[i - 1], blocks[rng.Range(0, static_cast<int>(i))]);
    std::vector<std::vector<int>> stripsOf(out_.blocks.size());
    for (size_t i = 0; i < strips_.size(); ++i)
        if (strips_[i].block >= 0) stripsOf[strips_[i].block].push_back(static_cast<int>(i));
    for (int m = 0; m < def_.missionCount; ++m) {
        int b = blocks[m % blocks.size()];
        const std::vector<int>& own = stripsOf[b];
        int first = rng.Range(0, static_cast<int>(own.size()));
        MissionSite site;
        site.block = b;
        Mm sx = 0, sz = 0;
        const SideStrip& startStrip = strips_[own[first]];
        if (!FindWalkSpot(startStrip, startStrip.length / 2, 700, sx, sz)) continue;  // the block is full
        site.start = MakePose(sx, kerb_, sz, startStrip.Outward().Back());
        // Enemies round the rest of the block, then wherever the start's own side has room.
        const int fractions[] = {2, 1, 3};  // quarters of the side: the middle first, then either end
        for (int pass = 0; pass < 2 && static_cast<int>(site.spawns.size()) < def_.missionSpawnCount;
             ++pass) {
            for (int f : fractions) {
                for (size_t k = 1; k <= own.size(); ++k) {
                    if (static_cast<int>(site.spawns.size()) >= def_.missionSpawnCount) break;
                    size_t idx = (first + k) % own.size();
                    if (pass == 0 && idx == static_cast<size_t>(first)) continue;
                    const SideStrip& s = strips_[own[idx]];
                    Mm x, z;
                    if (!FindWalkSpot(s, s.length * f / 4, 600, x, z)) continue;
                    site.spawns.push_back(MakePose(x, kerb_, z, Towards(x, z, sx, sz)));
                }
            }
        }
        out_.missions.push_back(std::move(site));
    }
}

void CityLayoutBuilder::PlaceQuestPoints() {
    CityRandom rng(seed_, kQuestStream);
    if (def_.questPointCount == 0) return;
    struct Candidate {
        Mm x, z;
        const SideStrip* strip;  // null for open ground
        Mm t;
    };
    std::vector<Candidate> candidates;
    for (const OpenSpace& o : out_.openSpaces) {
        const IRect& lot = lots_[o.block];
        // The park's middle is clear of trees; a plaza's fountain stands there, so use its north side.
        Mm x = lot.CentreX(),
           z = o.kind == BlockKind::Plaza ? lot.CentreZ() + lot.Depth() / 2 - 4000 : lot.CentreZ();
        candidates.push_back({x, z, nullptr, 0});
    }
    for (const SideStrip& s : strips_)
        for (int q : {1, 3}) candidates.push_back({0, 0, &s, s.length * q / 4});
    for (size_t i = candidates.size(); i > 1; --i)
        std::swap(candidates[i - 1], candidates[rng.Range(0, static_cast<int>(i))]);

    std::vector<std::pair<Mm, Mm>> chosen;
    Mm separation = ToMm(def_.questPointSeparation);
    std::vector<bool> used(candidates.size(), false);
    // Keep the points apart; when the city is too small for that, halve the distance and go again.
    for (int round = 0; round < 6 && static_cast<int>(chosen.size()) < def_.questPointCount; ++round) {
        int64_t sep2 = static_cast<int64_t>(separation) * separation;
        for (size_t i = 0; i < candidates.size() && static_cast<int>(chosen.size()) < def_.questPointCount;
             ++i) {
            if (used[i]) continue;
            Candidate& c = candidates[i];
            Mm x = c.x, z = c.z;
            if (c.strip) c.strip->ToWorld(c.t, WalkLat(), x, z);
            bool far = true;
            for (const auto& p : chosen) {
                int64_t dx = x - p.first, dz = z - p.second;
                if (dx * dx + dz * dz < sep2) far = false;
            }
            if (!far) continue;
            if (c.strip) {
                if (!FindWalkSpot(*c.strip, c.t, 1000, x, z)) continue;
            } else if (!occupied_.TryReserve(IRect::Around(x, z, 1000, 1000))) {
                continue;
            }
            used[i] = true;
            chosen.push_back({x, z});
            Heading h = c.strip ? c.strip->AlongPlus() : Heading::Of(0, 1);
            out_.questPoints.push_back(MakePose(x, kerb_, z, h));
        }
        separation = round >= 4 ? 0 : separation / 2;
    }
}

}  // namespace scenes::citygen
