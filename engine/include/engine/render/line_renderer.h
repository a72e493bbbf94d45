// LineRenderer: a ribbon through a list of points that always faces the camera, with widths and colours
// from start to end, in world space or in the object's space. Its default material uses the "Line" shader,
// which draws only the first "_Progress" (0..1, by length) of the line, so ropes and beams can grow.
#pragma once

#include <vector>

#include "engine/core/reflection.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    // ---- points
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin) or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);  // an index out of range logs an error
    Vector3 GetPosition(int index) const;                  // out of range: logs an error, gives zero
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    // Points in world space (the positions as they are when useWorldSpace, else through the transform).
    std::vector<Vector3> WorldPositions() const;

    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.1f;    // metres at the first point
    float endWidth = 0.1f;      // metres at the last point
    Color startColor{1.0f};
    Color endColor{1.0f};

    // Width and colour at a fraction 0..1 of the way along the points.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    // Total length through the points in world space, metres.
    float Length() const;

    Bounds bounds() const override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    std::vector<Vector3> positions_;
};

REFLECT_OUT_OF_LINE(LineRenderer, BASE(Renderer), FIELD(useWorldSpace), FIELD(loop), FIELD(startWidth),
                    FIELD(endWidth), FIELD(startColor), FIELD(endColor),
                    PROP(
                        positionCount, [](Self& l) { return l.positionCount(); },
                        [](Self& l, int n) { l.SetPositionCount(n); }),
                    PROP(
                        progress, [](Self& l) { return l.sharedMaterial()->GetFloatOr("_Progress", 1.0f); },
                        [](Self& l, float p) { l.material().SetFloat("_Progress", p); }))

}  // namespace engine
