// The process-wide UI draw list and its rectangle helper.
#include "engine/render/ui_draw_list.h"

namespace engine {

// Collects rectangles as coloured, textured quads in one list that is created on first use and
// shared by every caller of Current.
UIDrawList& UIDrawList::Current() {
    static UIDrawList list;
    return list;
}

// Corners and texture coordinates run in the same order, so index i of one belongs to index i of
// the other.
void UIDrawList::AddRect(const Rect& rect, const Color& color, const Texture2D* texture, const Rect& uv) {
    UIQuad q;
    q.corners[0] = {rect.xMin(), rect.yMin()};
    q.corners[1] = {rect.xMax(), rect.yMin()};
    q.corners[2] = {rect.xMax(), rect.yMax()};
    q.corners[3] = {rect.xMin(), rect.yMax()};
    q.uvs[0] = {uv.xMin(), uv.yMin()};
    q.uvs[1] = {uv.xMax(), uv.yMin()};
    q.uvs[2] = {uv.xMax(), uv.yMax()};
    q.uvs[3] = {uv.xMin(), uv.yMax()};
    q.color = color;
    q.texture = texture;
    quads_.push_back(q);
}

}  // namespace engine
