// Minimap: following, the world-to-map transform, edge clamping and the quads of the frame, the map and the
// icons.
//
// [SECTION] icon shapes texture
// [SECTION] map picture and zoom
// [SECTION] view and geometry
// [SECTION] quads
#include "packages/minimap/minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "packages/minimap/minimap_icon.h"
#include "packages/minimap/minimap_registry.h"

namespace pkg {

using engine::Color;
using engine::UIVertexQuad;
using engine::Vector2;
using engine::Vector3;

// [SECTION] icon shapes texture ----------------------------------------------------------------------------

namespace {

// One texture for every icon, so the icons of a map draw together: a solid white left half (squares,
// diamonds, arrows, the frame) and a soft-edged white disc in the right half (circles).
constexpr int kCell = 32;

// Built on first use and kept for the rest of the program, so quads can hold a plain pointer to
// it.
const engine::Texture2D& IconShapes() {
    static const std::shared_ptr<engine::Texture2D> shapes = [] {
        auto t = std::make_shared<engine::Texture2D>(kCell * 2, kCell, Color(1.0f));
        t->name = "MinimapIconShapes";
        // The radius is 15 in a cell of 32. Alpha is 1 up to 14.5 texels from the middle and fades
        // to 0 at 15.5, so the outermost texels of the cell are transparent and the disc is not
        // cut off. Colour stays white throughout; only alpha changes.
        const float r = kCell * 0.5f - 1.0f;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const float dx = x + 0.5f - kCell * 0.5f, dy = y + 0.5f - kCell * 0.5f;
                const float a = engine::Mathf::Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
                t->SetPixel(kCell + x, y, Color(1.0f, 1.0f, 1.0f, a));
            }
        t->Apply();
        return t;
    }();
    return *shapes;
}

constexpr Vector2 kSolidUv{0.25f, 0.5f};  // the middle of the solid half

// All four corners read the same white texel, so the quad shows a flat colour whatever its shape,
// while still sharing the icons' texture.
void SetSolid(UIVertexQuad& q, const Color& c) {
    q.texture = &IconShapes();
    for (Vector2& uv : q.uv) uv = kSolidUv;
    q.color = c;
}

// Returns degrees clockwise seen from above: 0 along +z, 90 along +x. The first test catches a
// forward within about 6 degrees of vertical, whose small horizontal part would make the heading
// jump about; the second returns 0 if the up vector has no horizontal part either.
float HeadingOf(const engine::Transform& t) {
    Vector3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 0.01f) f = t.up();  // looking straight down: the top of the view leads
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0.0f;
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

Minimap::Minimap() { raycastTarget = false; }

// [SECTION] map picture and zoom ---------------------------------------------------------------------------

void Minimap::SetPlan(const MinimapPlan& plan) {
    // The picture and the plan's bounds go in together, because the texture coordinates are worked
    // out from those bounds.
    SetMapTexture(RenderMinimapPlan(plan), plan.minX, plan.minZ, plan.maxX, plan.maxZ);
}

void Minimap::SetMapTexture(std::shared_ptr<engine::Texture2D> texture, float minX, float minZ, float maxX,
                            float maxZ) {
    // Written as a negated "greater than" so that NaN bounds are refused as well. Returning before
    // any assignment keeps the previous texture with its own rectangle, and PopulateMesh can
    // divide by the width and depth.
    if (!(maxX > minX) || !(maxZ > minZ)) {
        engine::Debug::LogError("Minimap '{}': the map texture's world rectangle ({}, {})..({}, {}) is empty",
                                name(), minX, minZ, maxX, maxZ);
        return;
    }
    texture_ = std::move(texture);
    mapMinX_ = minX;
    mapMinZ_ = minZ;
    mapMaxX_ = maxX;
    mapMaxZ_ = maxZ;
}

// The limits are repaired first: the lower is at least 1 and the upper at least the lower, as
// std::clamp requires. With limits 50 and 400, a request for 1000 gives 400. A NaN or infinite
// request keeps the present size, brought within the limits.
void Minimap::SetViewSize(float metres) {
    const float lo = std::max(minViewSize, 1.0f), hi = std::max(maxViewSize, lo);
    viewSize = std::isfinite(metres) ? std::clamp(metres, lo, hi) : std::clamp(viewSize, lo, hi);
}

// [SECTION] view and geometry ------------------------------------------------------------------------------

engine::Transform* Minimap::followed() const {
    if (engine::Transform* t = target.get())
        if (t->gameObject()->activeInHierarchy()) return t;
    if (const MinimapRegistry* r = MinimapRegistry::Find())
        if (!r->markers().empty()) return r->markers().front()->transform();
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform();
    return nullptr;
}

// Everything drawn or converted goes through this view. It is computed afresh on each call, so
// code that handles many points should take one view and pass it along, as PopulateMesh does.
Minimap::View Minimap::CurrentView() const {
    View v;
    const engine::Rect rect = rectTransform() ? rectTransform()->rect() : engine::Rect{-50, -50, 100, 100};
    v.mid = rect.center();
    // The inner half size leaves out the frame and is at least 1, so a tiny rectangle can't bring
    // the scale to zero.
    v.half = Vector2(std::max(rect.width * 0.5f - frameWidth, 1.0f),
                     std::max(rect.height * 0.5f - frameWidth, 1.0f));
    // viewSize is the number of metres across the inner width: a half width of 100 units and a
    // viewSize of 100 give 2 units per metre. Height uses the same scale, so a taller map shows
    // more world.
    v.scale = 2.0f * v.half.x / std::max(viewSize, 1.0f);
    if (const engine::Transform* t = followed()) {
        v.centre = t->position();
        if (rotateWithTarget) {
            const float h = HeadingOf(*t) * engine::Mathf::Deg2Rad;
            v.cosH = std::cos(h);
            v.sinH = std::sin(h);
        }
    }
    return v;
}

// Takes the offset from the view centre, turns it by the heading and scales it; height is ignored.
// With a heading of 90 degrees (cosH 0, sinH 1) and a scale of 2, a point 10 metres along +x lands
// at (0, 20), straight up. The result counts from the map's middle, so drawing code adds v.mid.
Vector2 Minimap::ToMap(const View& v, const Vector3& world) {
    const float dx = world.x - v.centre.x, dz = world.z - v.centre.z;
    return {(dx * v.cosH - dz * v.sinH) * v.scale, (dx * v.sinH + dz * v.cosH) * v.scale};
}

Vector3 Minimap::viewCentre() const { return CurrentView().centre; }

float Minimap::viewHeading() const {
    const View v = CurrentView();
    // Recovered from the sine and cosine, so the heading comes back between -180 and 180 degrees.
    return std::atan2(v.sinH, v.cosH) * engine::Mathf::Rad2Deg;
}

float Minimap::unitsPerMetre() const { return CurrentView().scale; }

Vector2 Minimap::innerHalfSize() const { return CurrentView().half; }

Vector2 Minimap::WorldToMap(const Vector3& world) const { return ToMap(CurrentView(), world); }

// The inverse of ToMap: undoes the scale, then turns the other way. Height is lost on the map, so
// y comes back as 0. The turn here and the one in PopulateMesh must stay in step with ToMap.
Vector3 Minimap::MapToWorld(const Vector2& m) const {
    const View v = CurrentView();
    const float x = m.x / v.scale, y = m.y / v.scale;
    return {v.centre.x + x * v.cosH + y * v.sinH, 0.0f, v.centre.z - x * v.sinH + y * v.cosH};
}

Vector2 Minimap::DirectionToMap(const Vector3& d) const {
    const View v = CurrentView();
    const Vector2 m(d.x * v.cosH - d.z * v.sinH, d.x * v.sinH + d.z * v.cosH);
    const float len = std::sqrt(m.x * m.x + m.y * m.y);
    // A direction with no horizontal part can't be normalised and points up the map instead.
    return len > 1e-6f ? m / len : Vector2(0.0f, 1.0f);
}

bool Minimap::Place(const View& v, const Vector3& world, float size, bool clampToEdge, Vector2& at,
                    bool* clamped) const {
    if (clamped) *clamped = false;
    at = ToMap(v, world);
    // The limits shrink by half the icon and the inset so that the whole icon stays inside. A half
    // size of 100, an icon of 16 and an inset of 2 leave 90. An icon too big for the map gets a
    // limit of 0 and is held on the middle line.
    const float hx = std::max(v.half.x - size * 0.5f - edgeInset, 0.0f);
    const float hy = std::max(v.half.y - size * 0.5f - edgeInset, 0.0f);
    const float ax = std::fabs(at.x), ay = std::fabs(at.y);
    if (ax <= hx && ay <= hy) return true;
    if (!clampToEdge) return false;
    // Along the line from the centre: the largest fraction that keeps both coordinates inside.
    const float t = std::min(ax > hx ? hx / ax : 1.0f, ay > hy ? hy / ay : 1.0f);
    at *= t;
    if (clamped) *clamped = true;
    return true;
}

bool Minimap::PlaceOnMap(const Vector3& world, float size, bool clampToEdge, Vector2& at,
                         bool* clamped) const {
    return Place(CurrentView(), world, size, clampToEdge, at, clamped);
}

bool Minimap::PlaceIcon(const MinimapIcon& icon, Vector2& at, Vector2& pointing, bool* clamped) const {
    const View v = CurrentView();
    // On false, pointing is left untouched while at holds the position outside the map, so neither
    // should be used.
    if (!Place(v, icon.transform()->position(), icon.size, icon.clampToEdge, at, clamped)) return false;
    pointing = icon.rotateWithObject ? DirectionToMap(icon.transform()->forward()) : Vector2(0.0f, 1.0f);
    return true;
}

// [SECTION] quads ------------------------------------------------------------------------------------------

namespace {

// One shape centred at `c`, pointing along unit `p`, `h` units from the centre to its tip.
void AddShape(std::vector<UIVertexQuad>& out, MinimapIconShape shape, Vector2 c, Vector2 p, float h,
              const Color& color) {
    // For p = (0, 1) this is (1, 0). Building the corners from p and r turns the shape without any
    // angle; p must have unit length or the shape changes size.
    const Vector2 r(p.y, -p.x);  // to the right of the pointing
    UIVertexQuad q;
    SetSolid(q, color);
    switch (shape) {
        case MinimapIconShape::Circle: {
            q.position[0] = c + Vector2(-h, -h);
            q.position[1] = c + Vector2(h, -h);
            q.position[2] = c + Vector2(h, h);
            q.position[3] = c + Vector2(-h, h);
            const float in = 0.5f / (kCell * 2);  // half a texel, so the disc never picks up the solid half
            q.uv[0] = {0.5f + in, 0.0f};
            q.uv[1] = {1.0f - in, 0.0f};
            q.uv[2] = {1.0f - in, 1.0f};
            q.uv[3] = {0.5f + in, 1.0f};
            break;
        }
        // Corners run from behind-left round to front-left. Here h is half a side, so the corners
        // lie further out than h, whereas a diamond's corners lie exactly h from the centre.
        case MinimapIconShape::Square:
            q.position[0] = c + (-r - p) * h;
            q.position[1] = c + (r - p) * h;
            q.position[2] = c + (r + p) * h;
            q.position[3] = c + (-r + p) * h;
            break;
        case MinimapIconShape::Diamond:
            q.position[0] = c - p * h;
            q.position[1] = c + r * h;
            q.position[2] = c + p * h;
            q.position[3] = c - r * h;
            break;
        case MinimapIconShape::Arrow:
            // Notch, right wing, tip, left wing: two triangles that share the notch-tip line.
            q.position[0] = c - p * (0.45f * h);
            q.position[1] = c + r * (0.8f * h) - p * h;
            q.position[2] = c + p * h;
            q.position[3] = c - r * (0.8f * h) - p * h;
            break;
    }
    out.push_back(q);
}

}  // namespace

void Minimap::AddIcon(std::vector<UIVertexQuad>& out, const View& v, const MinimapIcon& icon,
                      bool atCentre) const {
    if (!icon.visible || icon.color.a <= 0.0f || icon.size <= 0.0f) return;
    Vector2 at(0.0f);
    // The followed marker skips placement and keeps (0, 0), so it sits in the middle and can't be
    // dropped by the bounds test.
    if (!atCentre && !Place(v, icon.transform()->position(), icon.size, icon.clampToEdge, at, nullptr))
        return;
    Vector2 p(0.0f, 1.0f);
    if (icon.rotateWithObject) {
        const Vector3 f = icon.transform()->forward();
        // Same turn as DirectionToMap, but with the view passed in, so no new view is computed for
        // each icon.
        const Vector2 m(f.x * v.cosH - f.z * v.sinH, f.x * v.sinH + f.z * v.cosH);
        const float len = std::sqrt(m.x * m.x + m.y * m.y);
        if (len > 1e-6f) p = m / len;
    }
    const float h = icon.size * 0.5f;
    const Color tint = color * icon.color;
    // The outline is the same shape, 1.5 units larger, added first so that the icon covers all but
    // its rim. Its alpha follows the tint, so a fading icon takes its outline with it.
    if (icon.outline)
        AddShape(out, icon.shape, v.mid + at, p, h + 1.5f, Color(0.0f, 0.0f, 0.0f, 0.65f * tint.a));
    AddShape(out, icon.shape, v.mid + at, p, h, tint);
}

// Quads are added from back to front: frame, map, icons, other markers, then whatever stands at
// the centre. Changing the order changes what covers what.
void Minimap::PopulateMesh(std::vector<UIVertexQuad>& out) const {
    const View v = CurrentView();
    const Vector2 lo = v.mid - v.half, hi = v.mid + v.half;

    // The frame: the whole rectangle behind the map.
    UIVertexQuad frame;
    SetSolid(frame, color * frameColor);
    const Vector2 flo = lo - Vector2(frameWidth), fhi = hi + Vector2(frameWidth);
    frame.position[0] = flo;
    frame.position[1] = {fhi.x, flo.y};
    frame.position[2] = fhi;
    frame.position[3] = {flo.x, fhi.y};
    if (frameWidth > 0.0f && frameColor.a > 0.0f) out.push_back(frame);

    // The map: the inner rectangle, textured with the world under its corners.
    UIVertexQuad map;
    map.position[0] = lo;
    map.position[1] = {hi.x, lo.y};
    map.position[2] = hi;
    map.position[3] = {lo.x, hi.y};
    if (texture_) {
        // The quad only borrows the texture; texture_ keeps it alive.
        map.texture = texture_.get();
        map.color = color;
        const float w = mapMaxX_ - mapMinX_, d = mapMaxZ_ - mapMinZ_;
        for (int i = 0; i < 4; ++i) {
            // The corners go back to world positions by the same turn as MapToWorld. Four are
            // enough even when rotated, since the mapping is linear across the rectangle. On a map
            // from -100 to 100, x = 50 gives u = 0.75; a view reaching past the map gives values
            // outside 0 to 1.
            const Vector2 m = (map.position[i] - v.mid) / v.scale;
            const float x = v.centre.x + m.x * v.cosH + m.y * v.sinH;
            const float z = v.centre.z - m.x * v.sinH + m.y * v.cosH;
            map.uv[i] = {(x - mapMinX_) / w, (z - mapMinZ_) / d};
        }
    } else {
        SetSolid(map, color * emptyColor);
    }
    out.push_back(map);

    if (!showIcons) return;
    const engine::Transform* follow = followed();
    bool followedIsMarker = false;
    if (const MinimapRegistry* r = MinimapRegistry::Find()) {
        for (const MinimapIcon* icon : r->icons()) AddIcon(out, v, *icon, false);
        // Player markers last, the followed one at the centre on top of all.
        const MinimapIcon* centred = nullptr;
        for (const MinimapIcon* m : r->markers()) {
            // The followed marker is held back here and added after the loop, so its place in the
            // registry doesn't matter.
            if (m->transform() == follow) {
                centred = m;
                continue;
            }
            AddIcon(out, v, *m, false);
        }
        if (centred) {
            AddIcon(out, v, *centred, true);
            followedIsMarker = true;
        }
    }
    // The arrow stands in when the followed transform, such as the camera, has no marker of its
    // own.
    if (follow && !followedIsMarker && centreArrowSize > 0.0f) {
        // Goes through HeadingOf rather than the raw forward, so a camera looking straight down
        // still gets a usable direction. When the map rotates with the target the arrow points up;
        // otherwise it turns with the heading.
        const float hd = HeadingOf(*follow) * engine::Mathf::Deg2Rad;
        const Vector3 f(std::sin(hd), 0.0f, std::cos(hd));
        const Vector2 p(f.x * v.cosH - f.z * v.sinH, f.x * v.sinH + f.z * v.cosH);
        const Color c = color * centreArrowColor;
        AddShape(out, MinimapIconShape::Arrow, v.mid, p, centreArrowSize * 0.5f + 1.5f,
                 Color(0.0f, 0.0f, 0.0f, 0.65f * c.a));
        AddShape(out, MinimapIconShape::Arrow, v.mid, p, centreArrowSize * 0.5f, c);
    }
}

REFLECT_DEFINE(Minimap)

}  // namespace pkg
