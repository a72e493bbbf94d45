// LineRenderer points, widths, colours and bounds (the ribbon itself is built per camera when drawing).
#include "engine/render/line_renderer.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace engine {

// Stores a line's points and derives from them what drawing and culling need. Points are kept as
// given, in world or local space, and WorldPositions turns them into the world-space path, closed
// if the line loops. Length and bounds both build on that path, so they follow the transform and
// the loop flag without any cached state.
std::shared_ptr<Material> LineRenderer::DefaultMaterial() const {
    // One material shared by every caller, so a change to it shows on all lines that use the
    // default.
    static const std::shared_ptr<Material> line = [] {
        auto m = Material::Create(Material::kLine);
        m->name = "Default-Line";
        m->renderMode = RenderMode::Transparent;
        return m;
    }();
    return line;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Copied before the resize: new points repeat the last one, so A, B grown to four points
    // becomes A, B, B, B.
    const Vector3 fill = positions_.empty() ? kVec3Zero : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer on '{}': SetPosition index {} is out of range ({} points)",
                        gameObject() ? gameObject()->name() : std::string("?"), index, positionCount());
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer on '{}': GetPosition index {} is out of range ({} points)",
                        gameObject() ? gameObject()->name() : std::string("?"), index, positionCount());
        return kVec3Zero;
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out = positions_;
    if (!useWorldSpace && transform())
        for (Vector3& p : out) p = transform()->TransformPoint(p);
    // Three points come back as four, the first repeated. Two points stay open, as closing them
    // would only retrace the same segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

float LineRenderer::WidthAt(float t) const {
    // Outside 0 to 1 the end values hold; widths 0.2 and 0.6 give 0.4 at t = 0.5.
    return startWidth + (endWidth - startWidth) * Mathf::Clamp01(t);
}

Color LineRenderer::ColorAt(float t) const {
    return startColor + (endColor - startColor) * Mathf::Clamp01(t);
}

float LineRenderer::Length() const {
    const std::vector<Vector3> pts = WorldPositions();
    float length = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) length += Distance(pts[i - 1], pts[i]);
    return length;
}

Bounds LineRenderer::bounds() const {
    const std::vector<Vector3> pts = WorldPositions();
    if (pts.empty()) return Bounds(transform() ? transform()->position() : kVec3Zero, kVec3Zero);
    Vector3 lo = pts[0], hi = pts[0];
    for (const Vector3& p : pts) lo = Min(lo, p), hi = Max(hi, p);
    Bounds b = Bounds::FromMinMax(lo, hi);
    // The ribbon has width around its points, so a box of the points alone would be too small.
    b.Expand(Mathf::Max(startWidth, endWidth));
    return b;
}

REFLECT_DEFINE(LineRenderer)

}  // namespace engine
