// The city's shared meshes and materials: flat-shaded low-poly pieces in readable colours.
#include "scenes/city/city_kit.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace scenes {
namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

// The emission colour is set only when some channel of glow is above zero, so pieces using the
// default black glow keep the material exactly as Create made it.
std::shared_ptr<engine::Material> Paint(const char* name, const Color& c,
                                        const Color& glow = Color(0, 0, 0, 1)) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->name = name;
    if (glow.r > 0 || glow.g > 0 || glow.b > 0) m->SetEmissionColor(glow);
    return m;
}

// A triangle whose front faces `outward` whatever order the corners come in.
void Face(MeshBuilder& b, const Vector3& p, const Vector3& q, const Vector3& r, const Vector3& outward,
          const Color& c) {
    // The cross product gives the side the corners p, q, r face. When it points away from outward,
    // swapping q and r reverses the winding. Only the sign counts, so outward need not be unit
    // length, and a dot product of zero keeps the given order.
    if (engine::Dot(engine::Cross(q - p, r - p), outward) >= 0.0f)
        b.AddTriangle(p, q, r, c);
    else
        b.AddTriangle(p, r, q, c);
}

// Corner 0 lies on +Z and the corners turn towards +X, the same sense as Pose yaw: with 8 sides,
// corner 2 is at a quarter turn, on +X. Passing i == sides comes back round to corner 0, so the
// loops below can ask for i + 1 without wrapping it.
Vector3 Around(const Vector3& centre, float radius, int i, int sides) {
    float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
    return centre + Vector3(radius * std::sin(a), 0.0f, radius * std::cos(a));
}

// An upright prism (a low-poly cylinder) standing on `base`.
void AddPrism(MeshBuilder& b, const Vector3& base, float radius, float height, int sides, const Color& c) {
    const Vector3 up(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        Vector3 p0 = Around(base, radius, i, sides), p1 = Around(base, radius, i + 1, sides);
        // The vector from the axis to the middle of the base edge serves as the outward direction
        // for both triangles of this side wall.
        Vector3 out = (p0 + p1) * 0.5f - base;
        Face(b, p0, p0 + up, p1 + up, out, c);
        Face(b, p0, p1 + up, p1, out, c);
        // The caps are fans: each step adds one slice from the centre to the top and one to the
        // bottom, so the prism is closed.
        Face(b, base + up, p0 + up, p1 + up, Vector3(0, 1, 0), c);
        Face(b, base, p0, p1, Vector3(0, -1, 0), c);
    }
}

// An upright cone standing on `base`.
void AddCone(MeshBuilder& b, const Vector3& base, float radius, float height, int sides, const Color& c) {
    const Vector3 tip = base + Vector3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        Vector3 p0 = Around(base, radius, i, sides), p1 = Around(base, radius, i + 1, sides);
        // A cone's side leans upwards, so its normal has a vertical part: radius outwards goes
        // with radius * radius / height upwards. The lower tree cone (radius 1.8, height 3) gets
        // 1.08 up. The height must not be zero.
        Vector3 out = (p0 + p1) * 0.5f - base + Vector3(0, radius * radius / height, 0);
        Face(b, p0, tip, p1, out, c);
        Face(b, base, p0, p1, Vector3(0, -1, 0), c);
    }
}

const Color kPole{0.24f, 0.26f, 0.29f, 1};
const Color kWhite{0.93f, 0.93f, 0.90f, 1};
const Color kCentreLine{0.95f, 0.82f, 0.30f, 1};

// The crossing lies across a street running along X, so each stripe is long in X (crossingWidth)
// and the stripes are spread along Z from kerb to kerb.
std::shared_ptr<engine::Mesh> MakeZebra(float crossingWidth, float roadWidth) {
    MeshBuilder b;
    const float stripe = 0.5f, step = 1.0f, h = 0.012f;
    // The cast drops any part stripe and max keeps at least one. An 8 m road gives 7.6, so 7
    // stripes with centres from -3 to 3, whose outer edges stop 0.75 m short of the kerbs.
    int count = std::max(1, static_cast<int>((roadWidth - 0.4f) / step));
    float first = -(static_cast<float>(count - 1) * step) * 0.5f;
    for (int i = 0; i < count; ++i)
        b.AddBox(Vector3(0, h * 0.5f, first + static_cast<float>(i) * step),
                 Vector3(crossingWidth, h, stripe), kWhite);
    return b.Build("Zebra");
}

// Markings of one segment along X, between its two crossings: the middle line of a two-way street (double,
// solid), dashed lines between lanes of one way, and a solid edge line by each kerb.
std::shared_ptr<engine::Mesh> MakeMarks(const CityDef& d, bool twoWay) {
    MeshBuilder b;
    const float h = 0.012f;
    // A segment is as long as a block side; each end gives up the setback, the crossing and 0.6 m
    // of clear road. The defaults leave 40 - 2 * 4.6 = 30.8 m.
    const float L = d.blockSize - 2.0f * (d.crossingSetback + d.crossingWidth + 0.6f);
    auto solid = [&](float z, float width, const Color& c) {
        b.AddBox(Vector3(0, h * 0.5f, z), Vector3(L, h, width), c);
    };
    auto dashed = [&](float z) {
        // Dashes are 3 m long with 3 m gaps, laid from the -X end, and one that would pass the far
        // end is left out. With L = 30.8 they start at -15.4, -9.4, -3.4, 2.6 and 8.6; the next,
        // at 14.6, would end at 17.6, beyond 15.4.
        for (float x = -L * 0.5f; x + 3.0f <= L * 0.5f; x += 6.0f)
            b.AddBox(Vector3(x + 1.5f, h * 0.5f, z), Vector3(3.0f, h, 0.12f), kWhite);
    };
    const int n = 2 * d.lanesPerDirection;
    const float lane = d.laneWidth;
    if (twoWay) {
        solid(-0.12f, 0.1f, kCentreLine);
        solid(0.12f, 0.1f, kCentreLine);
        // Lane borders are mirrored about the centre line. One lane each way needs none; two lanes
        // of 3.5 m put dashes at +3.5 and -3.5.
        for (int k = 1; k < d.lanesPerDirection; ++k) dashed(k * lane), dashed(-k * lane);
    } else {
        // All n lanes run the same way, so the borders are centred on the street: n = 2 gives one
        // dashed line at 0, n = 4 gives -3.5, 0 and 3.5 with 3.5 m lanes.
        for (int k = 1; k < n; ++k) dashed((static_cast<float>(k) - static_cast<float>(n) * 0.5f) * lane);
    }
    // The edge lines follow the road width, not the lane widths: an 8 m road puts them at 3.65 m
    // either side of the middle.
    const float edge = d.roadWidth * 0.5f - 0.35f;
    solid(edge, 0.12f, kWhite);
    solid(-edge, 0.12f, kWhite);
    return b.Build(twoWay ? "LaneMarksTwoWay" : "LaneMarksOneWay");
}

// Each shape stands on y = 0 around its origin, so a prop is placed by its foot. A new PropKind
// needs a case here, a name in PropKindName and an entry in the list in CityKit::Make.
std::shared_ptr<engine::Mesh> MakeProp(PropKind kind) {
    MeshBuilder b;
    switch (kind) {
        case PropKind::Bench: {
            const Color wood{0.56f, 0.37f, 0.22f, 1};
            b.AddBox(Vector3(0, 0.45f, 0.02f), Vector3(1.6f, 0.08f, 0.45f), wood);
            // The backrest is on the -Z side, so a person on the bench looks towards +Z, the
            // heading of yaw 0.
            b.AddBox(Vector3(0, 0.78f, -0.2f), Vector3(1.6f, 0.36f, 0.06f), wood);
            b.AddBox(Vector3(-0.7f, 0.21f, 0), Vector3(0.08f, 0.42f, 0.4f), kPole);
            b.AddBox(Vector3(0.7f, 0.21f, 0), Vector3(0.08f, 0.42f, 0.4f), kPole);
            break;
        }
        case PropKind::Bin:
            AddPrism(b, Vector3(0), 0.25f, 0.9f, 8, Color(0.20f, 0.36f, 0.26f, 1));
            break;
        case PropKind::Hydrant:
            AddPrism(b, Vector3(0), 0.14f, 0.6f, 6, Color(0.80f, 0.16f, 0.12f, 1));
            AddPrism(b, Vector3(0, 0.6f, 0), 0.09f, 0.14f, 6, Color(0.80f, 0.16f, 0.12f, 1));
            break;
        case PropKind::Tree:
            // The parts overlap on purpose: the trunk ends at 2.2 m inside the lower cone, which
            // starts at 1.8 m, and the upper cone starts at 3.3 m, below the lower one's tip at
            // 4.8 m.
            AddPrism(b, Vector3(0), 0.18f, 2.2f, 5, Color(0.42f, 0.28f, 0.18f, 1));
            AddCone(b, Vector3(0, 1.8f, 0), 1.8f, 3.0f, 7, Color(0.24f, 0.50f, 0.22f, 1));
            AddCone(b, Vector3(0, 3.3f, 0), 1.3f, 2.4f, 7, Color(0.30f, 0.58f, 0.26f, 1));
            break;
        case PropKind::Planter:
            b.AddBox(Vector3(0, 0.3f, 0), Vector3(1.0f, 0.6f, 1.0f), Color(0.62f, 0.60f, 0.56f, 1));
            AddCone(b, Vector3(0, 0.6f, 0), 0.45f, 0.9f, 6, Color(0.28f, 0.52f, 0.24f, 1));
            break;
        case PropKind::Fountain: {
            const Color stone{0.70f, 0.68f, 0.64f, 1};
            AddPrism(b, Vector3(0), 3.0f, 0.6f, 12, stone);
            // The water is a thin disc on top of the solid basin; its smaller radius leaves a 0.3
            // m stone rim showing.
            AddPrism(b, Vector3(0, 0.6f, 0), 2.7f, 0.02f, 12, Color(0.25f, 0.50f, 0.78f, 1));
            AddPrism(b, Vector3(0, 0.6f, 0), 0.3f, 1.2f, 6, stone);
            AddPrism(b, Vector3(0, 1.8f, 0), 0.9f, 0.2f, 8, stone);
            break;
        }
        case PropKind::Bollard:
            AddPrism(b, Vector3(0), 0.12f, 0.8f, 6, Color(0.20f, 0.20f, 0.22f, 1));
            break;
    }
    return b.Build(PropKindName(kind));
}

}  // namespace

CityKit CityKit::Make(const CityLayout& layout) {
    CityKit k;
    k.cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    k.zebra = MakeZebra(layout.def.crossingWidth, layout.def.roadWidth);
    k.marksTwoWay = MakeMarks(layout.def, true);
    k.marksOneWay = MakeMarks(layout.def, false);
    // Stop lines across the incoming lanes of an X street (half the lanes on a two-way street).
    const float laneSpan = layout.def.laneWidth * static_cast<float>(layout.def.lanesPerDirection);
    {
        MeshBuilder s;
        // Taking 0.2 m off the lane span leaves 0.1 m free at each end: 3.3 m for one 3.5 m lane.
        // The mesh is centred on its own origin, so it belongs at the middle of the incoming
        // lanes, which on a two-way street is not the middle of the road.
        s.AddBox(Vector3(0, 0.006f, 0), Vector3(0.45f, 0.012f, laneSpan - 0.2f), kWhite);
        k.stopLineTwoWay = s.Build("StopLineTwoWay");
        MeshBuilder o;
        o.AddBox(Vector3(0, 0.006f, 0), Vector3(0.45f, 0.012f, 2.0f * laneSpan - 0.2f), kWhite);
        k.stopLineOneWay = o.Build("StopLineOneWay");
    }
    {
        MeshBuilder b;
        AddPrism(b, Vector3(0), 0.08f, 6.0f, 6, kPole);
        b.AddBox(Vector3(0, 5.9f, 0.6f), Vector3(0.08f, 0.08f, 1.2f), kPole);
        k.lampPost = b.Build("LampPost");
        MeshBuilder h;
        // The head is a separate mesh because it takes another material than the post. Both share
        // the origin at the foot, so one transform places the two, and the head's top at 5.86 m
        // meets the underside of the arm.
        h.AddBox(Vector3(0, 5.8f, 1.15f), Vector3(0.35f, 0.12f, 0.5f), Color(1.0f));
        k.lampHead = h.Build("LampHead");
    }
    {
        MeshBuilder b;
        AddPrism(b, Vector3(0), 0.08f, 3.4f, 6, kPole);
        b.AddBox(Vector3(0, 3.0f, 0), Vector3(0.4f, 1.1f, 0.3f), Color(0.12f, 0.13f, 0.14f, 1));
        // Red, yellow, green from top to bottom, the same order as signalLit, so one index picks
        // both the lamp position and the lit material.
        const Color dim[3] = {{0.30f, 0.05f, 0.05f, 1}, {0.30f, 0.24f, 0.05f, 1}, {0.05f, 0.25f, 0.08f, 1}};
        for (int i = 0; i < 3; ++i)
            b.AddBox(Vector3(0, 3.35f - 0.35f * static_cast<float>(i), 0.165f), Vector3(0.26f, 0.26f, 0.03f),
                     dim[i]);
        k.signalHead = b.Build("SignalHead");
        MeshBuilder l;
        // Slightly larger than a dim lamp in every direction, so when centred on one it hides it
        // without sharing a face. Lamp i is centred at height 3.35 - 0.35 * i and z = 0.165 from
        // the signal's foot; code placing the lit lamp must use the same numbers.
        l.AddBox(Vector3(0), Vector3(0.27f, 0.27f, 0.04f), Color(1.0f));
        k.signalLamp = l.Build("SignalLamp");
    }
    for (PropKind kind : {PropKind::Bench, PropKind::Bin, PropKind::Hydrant, PropKind::Tree,
                          PropKind::Planter, PropKind::Fountain, PropKind::Bollard})
        k.props[kind] = MakeProp(kind);

    k.asphalt = Paint("Asphalt", {0.21f, 0.22f, 0.24f, 1});
    k.sidewalk = Paint("Sidewalk", {0.64f, 0.64f, 0.62f, 1});
    k.yard = Paint("Yard", {0.46f, 0.50f, 0.42f, 1});
    k.grass = Paint("Grass", {0.34f, 0.56f, 0.28f, 1});
    k.paving = Paint("Paving", {0.76f, 0.72f, 0.64f, 1});
    k.quay = Paint("Quay", {0.56f, 0.53f, 0.48f, 1});
    k.water = Paint("Water", {0.15f, 0.36f, 0.62f, 1}, {0.01f, 0.03f, 0.06f, 1});
    k.painted = Paint("Painted", {1, 1, 1, 1});
    k.glass = Paint("Glass", {0.17f, 0.21f, 0.29f, 1}, {0.04f, 0.05f, 0.07f, 1});
    k.lampGlow = Paint("LampGlow", {1.0f, 0.95f, 0.80f, 1}, {1.6f, 1.4f, 1.0f, 1});
    k.signalLit[0] = Paint("SignalRed", {1.0f, 0.2f, 0.15f, 1}, {3.0f, 0.25f, 0.1f, 1});
    k.signalLit[1] = Paint("SignalYellow", {1.0f, 0.8f, 0.2f, 1}, {3.0f, 2.2f, 0.2f, 1});
    k.signalLit[2] = Paint("SignalGreen", {0.2f, 1.0f, 0.4f, 1}, {0.2f, 3.0f, 0.7f, 1});
    for (const Building& b : layout.buildings) {
        // The vector grows to fit the highest index seen, and slots no building uses stay null.
        // The index is used directly, so it must not be negative.
        if (static_cast<int>(k.facades.size()) <= b.palette) k.facades.resize(b.palette + 1);
        // The first building with an index decides the colour of that material; later ones share
        // it and their own colour is not looked at.
        if (!k.facades[b.palette]) k.facades[b.palette] = Paint("Facade", b.colour);
    }
    for (const Roof& r : layout.roofs) {
        if (static_cast<int>(k.roofs.size()) <= r.palette) k.roofs.resize(r.palette + 1);
        if (!k.roofs[r.palette]) k.roofs[r.palette] = Paint("Roof", r.colour);
    }
    return k;
}

// The returned reference points into the map, where adding other heights does not move it; it
// lasts as long as this kit keeps the entry.
const std::shared_ptr<engine::Mesh>& CityKit::WindowsFor(int floors) {
    auto it = windows_.find(floors);
    if (it != windows_.end()) return it->second;
    // One band of windows per storey, the ground floor's taller (shop fronts); the top storey keeps a
    // parapet of wall above its band.
    MeshBuilder b;
    for (int f = 0; f < floors; ++f) {
        // The ground floor's band runs from 0.5 to 2.1 m; higher ones from 1.1 to 2.1 m above
        // their floor, so storey 1 has glass from 4.1 to 5.1 m. That leaves 0.9 m of wall above
        // each band.
        float lo = static_cast<float>(f) * kStorey + (f == 0 ? 0.5f : 1.1f);
        float hi = static_cast<float>(f) * kStorey + 2.1f;
        // Each band is one box round the whole footprint. Scale it in X and Z only, since
        // stretching Y would move the bands off their storeys.
        b.AddBox(Vector3(0, (lo + hi) * 0.5f, 0), Vector3(1.0f, hi - lo, 1.0f), Color(1.0f));
    }
    return windows_[floors] = b.Build("Windows" + std::to_string(floors));
}

}  // namespace scenes
