// City generator, crossing part: zebra crossings in the middle of long blocks (a seeded share of the
// segments) and the decorative signal heads beside them, one for each way the traffic comes from. The heads'
// landings and poles are reserved before the sidewalk markers go down, so nothing stands on them.
#include <algorithm>

#include "scenes/city/city_layout_builder.h"

namespace scenes::citygen {

void CityLayoutBuilder::AddMidBlockCrossings() {
    CityRandom rng(seed_, kCrossingStream);
    const Mm minLength = ToMm(def_.midBlockCrossingMinLength);
    const int chance = static_cast<int>(def_.midBlockCrossingChance * 1000.0f + 0.5f);
    const int segments = static_cast<int>(out_.segments.size());
    for (int si = 0; si < segments; ++si) {
        const RoadSegment& seg = out_.segments[si];
        const bool alongX = out_.streets[seg.street].axis == StreetAxis::X;
        IRect r{ToMm(seg.rect.minX), ToMm(seg.rect.minZ), ToMm(seg.rect.maxX), ToMm(seg.rect.maxZ)};
        const Mm length = alongX ? r.Width() : r.Depth();
        const bool chosen = rng.Chance(chance);  // drawn for every segment: one choice never shifts another
        if (length < minLength || !chosen) continue;
        const Mm mid = (alongX ? r.minX : r.minZ) + length / 2;
        const Mm c0 = mid - crossW_ / 2, c1 = c0 + crossW_;
        Crossing x;
        x.rect = (alongX ? IRect{c0, r.minZ, c1, r.maxZ} : IRect{r.minX, c0, r.maxX, c1}).ToRect();
        x.segment = si;
        x.junction = -1;
        out_.crossings.push_back(x);
    }
}

void CityLayoutBuilder::PlaceCrossingSignals() {
    const Mm before = 1000;  // from the pole to the crossing, along the road
    const Mm out = 600;      // from the kerb to the pole
    for (int ci = 0; ci < static_cast<int>(out_.crossings.size()); ++ci) {
        const Crossing& x = out_.crossings[ci];
        if (x.junction >= 0) continue;
        const RoadSegment& seg = out_.segments[x.segment];
        const Street& st = out_.streets[seg.street];
        const bool alongX = st.axis == StreetAxis::X;
        IRect r{ToMm(seg.rect.minX), ToMm(seg.rect.minZ), ToMm(seg.rect.maxX), ToMm(seg.rect.maxZ)};
        IRect cr{ToMm(x.rect.minX), ToMm(x.rect.minZ), ToMm(x.rect.maxX), ToMm(x.rect.maxZ)};
        const Mm c0 = alongX ? cr.minX : cr.minZ, c1 = alongX ? cr.maxX : cr.maxZ;
        // Keep both landings clear of sidewalk markers and furniture.
        if (alongX) {
            occupied_.Reserve(IRect{c0 - 500, r.minZ - walk_, c1 + 500, r.minZ});
            occupied_.Reserve(IRect{c0 - 500, r.maxZ, c1 + 500, r.maxZ + walk_});
        } else {
            occupied_.Reserve(IRect{r.minX - walk_, c0 - 500, r.minX, c1 + 500});
            occupied_.Reserve(IRect{r.maxX, c0 - 500, r.maxX + walk_, c1 + 500});
        }
        for (int dir : {1, -1}) {
            if (!st.twoWay && st.forward != dir) continue;
            const Heading h = alongX ? Heading::Of(dir, 0) : Heading::Of(0, dir);
            const Heading right = h.Right();
            const Mm along = dir > 0 ? c0 - before : c1 + before;
            // The kerb on the traffic's right, and the pole just beyond it.
            const int sign = alongX ? right.dz : right.dx;
            const Mm kerb = alongX ? (sign > 0 ? r.maxZ : r.minZ) : (sign > 0 ? r.maxX : r.minX);
            const Mm across = kerb + sign * out;
            const Mm px = alongX ? along : across, pz = alongX ? across : along;
            occupied_.Reserve(IRect::Around(px, pz, 300, 300));
            out_.crossingSignals.push_back({MakePose(px, kerb_, pz, h.Back()), ci});
        }
    }
}

}  // namespace scenes::citygen
