// UIDrawList: the 2D quads of one frame in canvas pixel space (origin at the bottom-left of the window, y
// up), in draw order. The UI module clears and fills it every frame before the render step; the renderer
// draws it after the 3D scene with alpha blending, no depth test and no back-face culling (quads may be
// turned 180°).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

class Texture2D;

// One textured, tinted quad. Corners go counter-clockwise from the bottom-left of the unrotated quad
// (bottom-left, bottom-right, top-right, top-left); any four points are allowed, so quads can be rotated,
// scaled or mirrored.
struct UIQuad {
    Vector2 corners[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};  // canvas pixels
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};      // texture coordinates, v = 0 at the bottom row
    Color color{1.0f};                                      // multiplies the texture, alpha included
    const Texture2D* texture = nullptr;                     // nullptr draws plain colour (white texture)
    bool clipped = false;                                   // true: only the part inside clipRect shows
    Rect clipRect;                                          // canvas pixels, used when clipped
};

class UIDrawList {
public:
    // The list of the running program (one per process; the UI fills it, the renderer reads it).
    static UIDrawList& Current();

    void Clear() { quads_.clear(); }
    void Add(const UIQuad& quad) { quads_.push_back(quad); }
    // An axis-aligned rectangle with the given sub-rectangle of the texture (uv 0..1).
    void AddRect(const Rect& rect, const Color& color, const Texture2D* texture = nullptr,
                 const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f});

    const std::vector<UIQuad>& quads() const { return quads_; }
    size_t size() const { return quads_.size(); }
    bool empty() const { return quads_.empty(); }

private:
    std::vector<UIQuad> quads_;
};

}  // namespace engine
