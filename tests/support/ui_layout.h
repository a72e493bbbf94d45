// What the layout tests of the screens share: the screens they try (three sizes, each also at a phone's
// density with a notch), and what a UI object draws, in screen pixels, to tell overlaps and cut text.
#pragma once

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"

namespace ui_layout {

// A screen: pixels, density (0: not told, the size alone scales the canvas) and the notch's insets.
struct Screen {
    const char* name;
    int width, height;
    float dpi;
    float left, top, right, bottom;
};
inline const Screen kScreens[] = {
    {"1280x720", 1280, 720, 0, 0, 0, 0, 0},
    {"2400x1080", 2400, 1080, 0, 0, 0, 0, 0},
    {"800x1280", 800, 1280, 0, 0, 0, 0, 0},
    {"1280x720 at 300 dpi", 1280, 720, 300, 0, 0, 0, 0},
    {"2400x1080 at 400 dpi, notch right", 2400, 1080, 400, 0, 0, 120, 0},
    {"800x1280 at 320 dpi, notch top", 800, 1280, 320, 0, 80, 0, 0},
};

inline void UseScreen(const Screen& s) {
    engine::Canvas::SetScreenSize(s.width, s.height);
    engine::Canvas::SetDisplayDpi(s.dpi);
    engine::Canvas::SetSafeAreaInsets(s.left, s.top, s.right, s.bottom);
    engine::Canvas::ForceUpdateCanvases();
}

// Shown: active and not faded out by a canvas group.
inline bool Seen(const engine::GameObject& g) {
    return g.activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(g) > 0.01f;
}

// The box around the quads an object and the objects below it draw, in screen pixels.
inline void AddDrawn(const engine::GameObject& g, engine::Rect& box, bool& any) {
    if (!g.activeInHierarchy()) return;
    std::vector<engine::UIVertexQuad> quads;
    for (engine::Graphic* graphic : g.GetComponents<engine::Graphic>()) {
        if (!graphic->enabled() || graphic->color.a <= 0.01f) continue;
        quads.clear();
        graphic->BuildMesh(quads);
        for (const auto& q : quads)
            for (const engine::Vector2& p : q.position) {
                const engine::Vector3 w = g.transform()->TransformPoint(engine::Vector3(p.x, p.y, 0.0f));
                if (!any) box = engine::Rect{w.x, w.y, 0.0f, 0.0f};
                const float x0 = std::min(box.xMin(), w.x), y0 = std::min(box.yMin(), w.y);
                const float x1 = std::max(box.xMax(), w.x), y1 = std::max(box.yMax(), w.y);
                box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
                any = true;
            }
    }
    for (int i = 0; i < g.transform()->childCount(); ++i)
        AddDrawn(*g.transform()->GetChild(i)->gameObject(), box, any);
}
// Zero size when nothing is drawn.
inline engine::Rect Drawn(const engine::GameObject& g) {
    engine::Rect box{};
    bool any = false;
    AddDrawn(g, box, any);
    return box;
}

inline std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << int(r.xMin()) << ".." << int(r.xMax()) << " x " << int(r.yMin()) << ".." << int(r.yMax())
        << "]";
    return out.str();
}

// More than a pixel past the safe area on any side.
inline bool Outside(const engine::Rect& r, const engine::Rect& safe) {
    return r.xMin() < safe.xMin() - 1 || r.xMax() > safe.xMax() + 1 || r.yMin() < safe.yMin() - 1 ||
           r.yMax() > safe.yMax() + 1;
}

// Glyphs a text would draw in full against those it draws: fewer means a cut line.
inline size_t Glyphs(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](unsigned char c) { return !std::isspace(c); }));
}

}  // namespace ui_layout
