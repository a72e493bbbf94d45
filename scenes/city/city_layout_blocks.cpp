// City generator, block part: which blocks become parks and plazas, the buildings of the other blocks (taller
// towards the centre, one colour each, a flat roof on top), the furniture of parks and plazas and of the
// quay.
#include <algorithm>

#include "scenes/city/city_layout_builder.h"

namespace scenes::citygen {
namespace {

struct Rgb {
    int r, g, b;
};

// Facade colours: light and mid tones that read apart in a low-poly city under fog.
constexpr Rgb kFacades[] = {
    {176, 176, 170}, {214, 196, 160}, {170, 84, 64},   {232, 224, 200}, {150, 180, 205}, {80, 140, 140},
    {140, 150, 100}, {196, 120, 86},  {110, 120, 135}, {225, 228, 230}, {210, 170, 80},  {200, 150, 150},
};
constexpr Rgb kRoofs[] = {{90, 90, 95}, {120, 115, 110}, {70, 75, 80}, {105, 95, 90}};

engine::Color ToColour(Rgb c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, 1.0f};
}

// Cuts a length into count parts of random weight (70..130 each), whole millimetres, in order.
std::vector<Mm> SplitLength(CityRandom& rng, Mm length, int count) {
    std::vector<int> weights;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        weights.push_back(rng.Between(70, 130));
        total += weights.back();
    }
    std::vector<Mm> cuts{0};
    int acc = 0;
    for (int i = 0; i < count; ++i) {
        acc += weights[i];
        cuts.push_back(static_cast<Mm>(static_cast<int64_t>(length) * acc / total));
    }
    return cuts;
}

}  // namespace

void CityLayoutBuilder::ChooseBlockKinds() {
    CityRandom rng(seed_, kBlockKindStream);
    std::vector<int> order(out_.blocks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[rng.Range(0, static_cast<int>(i))]);
    // Open spaces keep apart: no two share a side, so each park is framed by streets and buildings.
    auto nextToOpen = [&](int index) {
        const CityBlock& b = out_.blocks[index];
        for (const CityBlock& o : out_.blocks) {
            if (o.kind == BlockKind::Buildings) continue;
            int d = std::abs(o.column - b.column) + std::abs(o.row - b.row);
            if (d <= 1) return true;
        }
        return false;
    };
    int parks = def_.parkCount, plazas = def_.plazaCount;
    for (int pass = 0; pass < 2 && (parks > 0 || plazas > 0); ++pass) {
        for (int index : order) {
            if (parks == 0 && plazas == 0) break;
            CityBlock& b = out_.blocks[index];
            if (b.kind != BlockKind::Buildings) continue;
            if (pass == 0 && nextToOpen(index)) continue;  // the second pass takes what is left
            if (plazas > 0) {
                b.kind = BlockKind::Plaza;
                --plazas;
            } else {
                b.kind = BlockKind::Park;
                --parks;
            }
        }
    }
    for (size_t i = 0; i < out_.blocks.size(); ++i)
        if (out_.blocks[i].kind != BlockKind::Buildings)
            out_.openSpaces.push_back({out_.blocks[i].lot, out_.blocks[i].kind, static_cast<int>(i)});
}

void CityLayoutBuilder::RaiseBuildings() {
    CityRandom rng(seed_, kBuildingStream);
    Mm alley = ToMm(def_.alleyWidth);
    Mm minH = ToMm(def_.minBuildingHeight), maxH = ToMm(def_.maxBuildingHeight);
    Mm roofT = ToMm(def_.roofThickness);
    const Mm kMinParcel = 10000;  // parcels narrower than this would give slivers of buildings
    const Mm kMinSide = 6000;     // smallest building side
    const Mm kStorey = 3000;
    for (size_t bi = 0; bi < out_.blocks.size(); ++bi) {
        const CityBlock& block = out_.blocks[bi];
        if (block.kind != BlockKind::Buildings) continue;
        const IRect& lot = lots_[bi];
        int maxCols = std::clamp(lot.Width() / kMinParcel, 1, 3);
        int maxRows = std::clamp(lot.Depth() / kMinParcel, 1, 3);
        // Mostly two or three parcels a side; a lot given to one big building now and then.
        auto parcels = [&](int most) { return most == 1 || rng.Chance(150) ? 1 : rng.Between(2, most); };
        int cols = parcels(maxCols), rows = parcels(maxRows);
        std::vector<Mm> xs = SplitLength(rng, lot.Width(), cols);
        std::vector<Mm> zs = SplitLength(rng, lot.Depth(), rows);
        // Nearness to the centre in thousandths: 1000 at the middle blocks, 0 at the ring.
        int dx = std::abs(2 * block.column - (nx_ - 1)) * 1000 / std::max(1, nx_ - 1);
        int dz = std::abs(2 * block.row - (nz_ - 1)) * 1000 / std::max(1, nz_ - 1);
        int nearness = 1000 - std::max(dx, dz);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                IRect parcel{lot.minX + xs[c], lot.minZ + zs[r], lot.minX + xs[c + 1], lot.minZ + zs[r + 1]};
                IRect fp = parcel.Inset(alley / 2);
                // A little setback on each side, as long as the building keeps its smallest side.
                Mm slackX = std::max(0, (fp.Width() - kMinSide) / 4),
                   slackZ = std::max(0, (fp.Depth() - kMinSide) / 4);
                fp.minX += rng.Between(0, std::min<Mm>(slackX, 1500));
                fp.maxX -= rng.Between(0, std::min<Mm>(slackX, 1500));
                fp.minZ += rng.Between(0, std::min<Mm>(slackZ, 1500));
                fp.maxZ -= rng.Between(0, std::min<Mm>(slackZ, 1500));
                if (fp.Width() < kMinSide / 2 || fp.Depth() < kMinSide / 2) continue;
                int factor = 350 + 650 * nearness / 1000;  // the reach of the block towards maxH
                int roll = rng.Between(120, 1000);
                int64_t span = static_cast<int64_t>(maxH - minH) * factor / 1000 * roll / 1000;
                Mm h = minH + static_cast<Mm>(span);
                h = (h + kStorey - 1) / kStorey * kStorey;  // whole storeys
                h = std::clamp(h, minH, maxH);
                Building b;
                b.footprint = fp.ToRect();
                b.height = M(h);
                b.palette = rng.Range(0, static_cast<int>(std::size(kFacades)));
                b.colour = ToColour(kFacades[b.palette]);
                b.block = static_cast<int>(bi);
                Roof roof;
                roof.rect = b.footprint;
                roof.bottom = b.height;
                roof.top = M(h + roofT);
                roof.palette = rng.Range(0, static_cast<int>(std::size(kRoofs)));
                roof.colour = ToColour(kRoofs[roof.palette]);
                roof.building = static_cast<int>(out_.buildings.size());
                out_.buildings.push_back(b);
                out_.roofs.push_back(roof);
            }
        }
    }
}

void CityLayoutBuilder::FurnishOpenSpaces() {
    CityRandom rng(seed_, kOpenSpaceStream);
    auto prop = [&](PropKind kind, Mm x, Mm z, const Heading& h, Mm half) {
        if (!occupied_.TryReserve(IRect::Around(x, z, half, half))) return false;
        out_.props.push_back({kind, MakePose(x, kerb_, z, h), M(half)});
        return true;
    };
    for (const OpenSpace& space : out_.openSpaces) {
        const IRect& lot = lots_[space.block];
        Mm cx = lot.CentreX(), cz = lot.CentreZ();
        Mm qx = lot.Width() / 4, qz = lot.Depth() / 4;
        // Pickup points first, at the four quarter points, so trees and benches leave them clear.
        const int quarters[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& q : quarters) {
            Mm x = cx + q[0] * qx, z = cz + q[1] * qz;
            if (occupied_.TryReserve(IRect::Around(x, z, 600, 600)))
                out_.pickupPoints.push_back(MakePose(x, kerb_, z, Heading::Of(0, 1)));
        }
        if (space.kind == BlockKind::Plaza) {
            prop(PropKind::Fountain, cx, cz, Heading::Of(0, 1), 3000);
            // Benches round the fountain facing it, planters in the corners.
            const int around[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            for (const auto& a : around)
                prop(PropKind::Bench, cx + a[0] * 6000, cz + a[1] * 6000, Heading::Of(-a[0], -a[1]), 900);
            for (const auto& q : quarters)
                prop(PropKind::Planter, cx + q[0] * (lot.Width() / 2 - 1500),
                     cz + q[1] * (lot.Depth() / 2 - 1500), Heading::Of(0, 1), 600);
            continue;
        }
        // Park: benches facing the middle, then trees on a jittered grid wherever the ground is free.
        const int around[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (const auto& a : around)
            prop(PropKind::Bench, cx + a[0] * 3000, cz + a[1] * 3000, Heading::Of(a[0], a[1]), 900);
        const Mm kTreeStep = 7000;
        IRect inner = lot.Inset(2000);
        for (Mm z = inner.minZ + kTreeStep / 2; z < inner.maxZ; z += kTreeStep) {
            for (Mm x = inner.minX + kTreeStep / 2; x < inner.maxX; x += kTreeStep) {
                if (!rng.Chance(750)) continue;
                Mm tx = std::clamp(x + rng.Between(-1500, 1500), inner.minX + 1000, inner.maxX - 1000);
                Mm tz = std::clamp(z + rng.Between(-1500, 1500), inner.minZ + 1000, inner.maxZ - 1000);
                prop(PropKind::Tree, tx, tz, Heading::Of(0, 1), 1000);
            }
        }
    }
    // A line of trees along the grass margins marks the city's edge.
    for (const Rect& mr : out_.margins) {
        IRect m{ToMm(mr.minX), ToMm(mr.minZ), ToMm(mr.maxX), ToMm(mr.maxZ)};
        if (m.Width() < 3000 || m.Depth() < 3000) continue;
        bool alongX = m.Width() >= m.Depth();
        Mm length = alongX ? m.Width() : m.Depth();
        for (Mm t = 6000; t + 6000 <= length; t += 12000) {
            Mm x = alongX ? m.minX + t : m.CentreX(), z = alongX ? m.CentreZ() : m.minZ + t;
            prop(PropKind::Tree, x, z, Heading::Of(0, 1), 1000);
        }
    }
}

void CityLayoutBuilder::FurnishQuay() {
    if (!out_.water.present) return;
    const Rect& qr = out_.water.quay;
    IRect q{ToMm(qr.minX), ToMm(qr.minZ), ToMm(qr.maxX), ToMm(qr.maxZ)};
    WaterSide side = out_.water.side;
    bool alongX = side == WaterSide::North || side == WaterSide::South;
    // Lateral coordinate from the water edge inwards, and the heading that faces the water.
    Heading toWater = side == WaterSide::North   ? Heading::Of(0, 1)
                      : side == WaterSide::South ? Heading::Of(0, -1)
                      : side == WaterSide::East  ? Heading::Of(1, 0)
                                                 : Heading::Of(-1, 0);
    Mm depth = alongX ? q.Depth() : q.Width();
    Mm length = alongX ? q.Width() : q.Depth();
    auto world = [&](Mm t, Mm fromEdge, Mm& x, Mm& z) {
        if (alongX) {
            x = q.minX + t;
            z = side == WaterSide::North ? q.maxZ - fromEdge : q.minZ + fromEdge;
        } else {
            z = q.minZ + t;
            x = side == WaterSide::East ? q.maxX - fromEdge : q.minX + fromEdge;
        }
    };
    Mm x, z;
    // Bollards along the edge, lamps and benches behind them, pickup spots in the middle of the promenade.
    for (Mm t = 3000; t + 3000 <= length; t += 6000) {
        world(t, 500, x, z);
        if (occupied_.TryReserve(IRect::Around(x, z, 200, 200)))
            out_.props.push_back({PropKind::Bollard, MakePose(x, kerb_, z, toWater), 0.2f});
    }
    Mm lampStep = ToMm(def_.lampSpacing);
    for (Mm t = lampStep / 2; t + lampStep / 2 <= length; t += lampStep) {
        world(t, 1500, x, z);
        if (occupied_.TryReserve(IRect::Around(x, z, 250, 250)))
            out_.lamps.push_back({MakePose(x, kerb_, z, toWater), 6.0f});
        world(t + lampStep / 2, 2200, x, z);
        if (t + lampStep / 2 + 900 <= length && occupied_.TryReserve(IRect::Around(x, z, 900, 900)))
            out_.props.push_back({PropKind::Bench, MakePose(x, kerb_, z, toWater), 0.9f});
    }
    if (depth >= 4000) {
        Mm pickStep = ToMm(def_.pickupSpacing) * 2;
        for (Mm t = pickStep / 2; t + 600 <= length; t += pickStep) {
            world(t, depth / 2 + 500, x, z);
            if (occupied_.TryReserve(IRect::Around(x, z, 600, 600)))
                out_.pickupPoints.push_back(MakePose(x, kerb_, z, toWater));
        }
    }
}

}  // namespace scenes::citygen
