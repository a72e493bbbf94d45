// Graphic: the rectangle mesh, the effects pass and the raycast test shared by every drawn element.
#include "engine/ui/graphic.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "ui_system.h"

namespace engine {

Graphic::Graphic() {
    if (Engine::Exists()) InstallUI(Engine::Current());
}

// Members are copied one by one here, so a field added to Graphic has to be added to this list or
// copies start with its default.
Graphic::Graphic(const Graphic& other)
    : Component(other), color(other.color), raycastTarget(other.raycastTarget), tint_(other.tint_) {}

RectTransform* Graphic::rectTransform() const { return AsRectTransform(transform()); }

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object, and a disabled canvas is passed over in
    // favour of one further up.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::PopulateMesh(std::vector<UIVertexQuad>& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    UIVertexQuad q;
    // Corners run from (xMin, yMin) through (xMax, yMin); RectTransform::GetLocalCorners goes
    // round the other way.
    q.position[0] = {r.xMin(), r.yMin()};
    q.position[1] = {r.xMax(), r.yMin()};
    q.position[2] = {r.xMax(), r.yMax()};
    q.position[3] = {r.xMin(), r.yMax()};
    q.color = color;
    out.push_back(q);
}

void Graphic::BuildMesh(std::vector<UIVertexQuad>& out) const {
    PopulateMesh(out);
    // Both this test and the effects see the whole vector, so callers pass it in empty, as
    // UISystem::Draw does. Effects then run in component order, each on the previous one's result.
    if (out.empty() || !gameObject()) return;
    for (auto& c : gameObject()->components())
        if (auto* effect = dynamic_cast<const UIMeshEffect*>(c.get()); effect && effect->enabled())
            effect->ModifyMesh(out);
}

bool Graphic::RaycastHit(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

REFLECT_DEFINE(Graphic)

}  // namespace engine
