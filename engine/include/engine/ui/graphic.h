// Graphic: the base of every drawn UI element (Image, Text). It has a colour, takes part in pointer
// raycasts, and produces its quads in local space each frame; mesh effects (Shadow, Outline) on the same
// object edit those quads before they are drawn.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;

// One quad of a UI mesh in the element's local space (canvas units, pivot at the origin). Corners go
// bottom-left, bottom-right, top-right, top-left; a triangle is a quad with its last two corners equal.
struct UIVertexQuad {
    Vector2 position[4];
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color color{1.0f};
    const Texture2D* texture = nullptr;  // nullptr: plain colour
};

class Graphic : public Component {
public:
    Graphic();
    Graphic(const Graphic& other);

    Color color{1.0f};          // r, g, b, a 0..1
    bool raycastTarget = true;  // false: pointers pass through this graphic

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest enabled canvas above (or on) this object

    // The quads of this graphic in local space, before effects (colour not yet tinted). The default fills
    // the rectangle with `color`.
    virtual void PopulateMesh(std::vector<UIVertexQuad>& out) const;
    // The quads after the mesh effects of this object, in component order.
    void BuildMesh(std::vector<UIVertexQuad>& out) const;
    // Whether a screen point hits this graphic (inside its rectangle).
    virtual bool RaycastHit(Vector2 screenPoint) const;

    // The state tint a Selectable applies on top of `color` (white: none). Drawn colour = color * tint.
    Color tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

private:
    Color tint_{1.0f};
};

REFLECT_OUT_OF_LINE(Graphic, FIELD(color), FIELD(raycastTarget))

// Edits the quads of the graphic on the same object before drawing (Shadow, Outline).
class UIMeshEffect : public Component {
public:
    virtual void ModifyMesh(std::vector<UIVertexQuad>& quads) const = 0;
};

}  // namespace engine
