// Image: sprite regions, aspect fitting and the three fill methods (a radial fill is a fan of triangles
// from the centre to the rectangle's edge).
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Turns a sprite and a rectangle into quads whose texture coordinates follow their positions, so
// leaving out part of the rectangle leaves out the same part of the picture. PopulateMesh first
// shrinks the rectangle to the sprite's aspect if asked, then emits one whole quad, one partial
// quad or a radial fan. Sprites keep their region in pixels and hand it over as fractions of the
// texture.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return a + (b - a) * t; }

// A quad of the part [from, to] (fractions of the rectangle) with matching texture coordinates.
UIVertexQuad Part(const Rect& r, const Rect& uv, Vector2 from, Vector2 to, const Color& color,
                  const Texture2D* texture) {
    UIVertexQuad q;
    // The same fractions serve position and texture. With x from 0 to 200 and u from 0.5 to 1, a
    // fraction of 0.25 gives x 50 and u 0.625.
    const Vector2 corners[4] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
    for (int i = 0; i < 4; ++i) {
        q.position[i] = Lerp2(r.min(), r.max(), corners[i]);
        q.uv[i] = Lerp2(uv.min(), uv.max(), corners[i]);
    }
    q.color = color;
    q.texture = texture;
    return q;
}

// Where a ray from the centre at `degrees` leaves a rectangle of half size `half`, relative to the centre.
Vector2 EdgePoint(Vector2 half, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::cos(a), std::sin(a));
    // Each axis gives the distance to the side it faces, and the nearer side is hit first. For a
    // half size of (100, 50) at 45 degrees the distances are about 141 and 71, so the point is
    // (50, 50). An axis almost parallel to its sides is skipped to avoid dividing by nearly zero.
    float t = std::numeric_limits<float>::infinity();
    if (std::fabs(d.x) > 1e-7f) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-7f) t = std::min(t, half.y / std::fabs(d.y));
    return d * t;
}

void RadialFill(const Rect& r, const Rect& uv, float amount, int origin, bool clockwise, const Color& color,
                const Texture2D* texture, std::vector<UIVertexQuad>& out) {
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(origin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill runs through them backwards.
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;
    const Vector2 half = r.size() * 0.5f;
    const Vector2 centre = r.center();

    // Sweep positions (degrees from the start) of the points of the filled outline: its two ends and the
    // rectangle corners in between, so every triangle has a straight outer edge.
    std::vector<float> stops = {0.0f, sweep};
    // Taken from the real proportions, as corners lie on the 45 degree diagonals only in a square.
    const float cornerAngles[4] = {
        Mathf::Rad2Deg * std::atan2(half.y, half.x), Mathf::Rad2Deg * std::atan2(half.y, -half.x),
        Mathf::Rad2Deg * std::atan2(-half.y, -half.x), Mathf::Rad2Deg * std::atan2(-half.y, half.x)};
    for (float corner : cornerAngles) {
        // Turns a corner's angle into the distance swept before reaching it. Clockwise from the
        // bottom of a square, the top left corner at 135 gives -(135 + 90) = -225, which wraps to
        // 135.
        const float s = Mathf::Repeat(dir * (corner - start), 360.0f);
        // A corner exactly at either end is left out, since it would only add a triangle without
        // area.
        if (s > 0.0f && s < sweep) stops.push_back(s);
    }
    // Corners were found in angle order, not sweep order. For half a square, clockwise from the
    // bottom, the sorted stops are 0, 45, 135 and 180, which makes three triangles.
    std::sort(stops.begin(), stops.end());

    auto toUv = [&](Vector2 p) { return Lerp2(uv.min(), uv.max(), (p - r.min()) / r.size()); };
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Vector2 a = centre + EdgePoint(half, start + dir * stops[i]);
        const Vector2 b = centre + EdgePoint(half, start + dir * stops[i + 1]);
        UIVertexQuad q;
        q.position[0] = centre;
        q.position[1] = a;
        q.position[2] = b;
        // Repeating the third corner folds the quad into a triangle.
        q.position[3] = b;
        for (int k = 0; k < 4; ++k) q.uv[k] = toUv(q.position[k]);
        q.color = color;
        q.texture = texture;
        out.push_back(q);
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, std::string name) {
    auto s = std::make_shared<Sprite>();
    // An empty rectangle stands for the whole texture.
    if (texture && (rect.width <= 0.0f || rect.height <= 0.0f))
        rect = Rect{0.0f, 0.0f, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->name = std::move(name);
    return s;
}

Rect Sprite::uvRect() const {
    if (!texture) return Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const float w = float(texture->width()), h = float(texture->height());
    // Pixels to fractions: a region 64 wide at x 128 in a texture 256 wide starts at 0.5 and spans
    // 0.25.
    return Rect{rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    // Joining the anchors removes the parent's share of the size, so the size delta set next is
    // the full size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite->rect.size());
}

void Image::PopulateMesh(std::vector<UIVertexQuad>& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Texture2D* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    const Rect uv = sprite ? sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (preserveAspect && sprite && sprite->rect.width > 0.0f && sprite->rect.height > 0.0f &&
        r.width > 0.0f && r.height > 0.0f) {
        const float spriteAspect = sprite->rect.width / sprite->rect.height;
        // Too wide for the sprite, so the height stays and the width shrinks around the centre. A
        // square sprite in a 200x100 rectangle at x 0 covers x from 50 to 150.
        if (r.width / r.height > spriteAspect) {
            const float w = r.height * spriteAspect;
            r = Rect{r.center().x - w * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / spriteAspect;
            r = Rect{r.x, r.center().y - h * 0.5f, r.width, h};
        }
    }

    // A fill amount that is NaN or infinite counts as 0, so a filled image then draws nothing.
    const float amount = Mathf::Clamp01(std::isfinite(fillAmount) ? fillAmount : 0.0f);
    // A complete fill looks the same with each method, so one quad replaces the fan.
    if (type == ImageType::Simple || amount >= 1.0f) {
        out.push_back(Part(r, uv, {0, 0}, {1, 1}, color, texture));
        return;
    }
    if (amount <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right, and other values fill from the left: an amount of
            // 0.25 covers 0.75 to 1 or 0 to 0.25.
            if (fillOrigin == 1)
                out.push_back(Part(r, uv, {1.0f - amount, 0.0f}, {1.0f, 1.0f}, color, texture));
            else
                out.push_back(Part(r, uv, {0.0f, 0.0f}, {amount, 1.0f}, color, texture));
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1)
                out.push_back(Part(r, uv, {0.0f, 1.0f - amount}, {1.0f, 1.0f}, color, texture));
            else
                out.push_back(Part(r, uv, {0.0f, 0.0f}, {1.0f, amount}, color, texture));
            break;
        case FillMethod::Radial360:
            RadialFill(r, uv, amount, fillOrigin, fillClockwise, color, texture, out);
            break;
    }
}

REFLECT_DEFINE(Image)

}  // namespace engine
