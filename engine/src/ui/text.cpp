// Text: layout in the rectangle (wrapping, best fit, truncation, alignment) and the glyph quads.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Both helpers rely on the enum running row by row from the upper left: 5 is column 2, row 1,
// which is middle right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

Font& Text::usedFont() const { return font ? *font : *Font::Default(); }

// Nothing is cached: lines(), shownFontSize() and PopulateMesh() each run the full layout again,
// best-fit search included.
Text::Layout Text::ComputeLayout() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const Font& f = usedFont();
    // 0 stands for no wrapping, which also covers a rectangle without width.
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0.0f ? r.width : 0.0f;
    Layout layout;
    layout.size = std::max(1, fontSize);
    if (resizeTextForBestFit) {
        // Forcing the minimum into 1..maxSize gives the loop below at least one size to try.
        const int maxSize = std::max(1, resizeTextMaxSize),
                  minSize = std::clamp(resizeTextMinSize, 1, maxSize);
        // The smallest size is the answer when none fits, so the text may still overflow.
        layout.size = minSize;
        // Goes from large to small and stops at the first fit. Each step lays out the whole text,
        // so a range of 10..40 can cost 31 layouts.
        for (int s = maxSize; s >= minSize; --s) {
            const auto lines = f.Layout(text, float(s), wrap);
            const float height = float(lines.size()) * f.LineHeight(float(s)) * lineSpacing;
            // Height alone is not enough: with wrapping off, a single line can run past the sides.
            const bool fitsWidth = std::all_of(lines.begin(), lines.end(),
                                               [&](const TextLine& l) { return l.width <= r.width + 1e-3f; });
            if (height <= r.height + 1e-3f && fitsWidth) {
                layout.size = s;
                break;
            }
        }
    }
    layout.lines = f.Layout(text, float(layout.size), wrap);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        const float lineHeight = f.LineHeight(float(layout.size)) * lineSpacing;
        // A height of 50 with lines of 20 keeps two. The small tolerance saves a line that fits
        // exactly, and max() keeps a negative height from turning into a huge unsigned count.
        const size_t fit =
            lineHeight > 0.0f ? size_t(std::max(0.0f, std::floor((r.height + 1e-3f) / lineHeight))) : 0;
        if (layout.lines.size() > fit) layout.lines.resize(fit);
    }
    return layout;
}

// Measured without wrapping and at fontSize, ignoring best fit.
float Text::preferredWidth() const {
    float w = 0.0f;
    for (const TextLine& l : usedFont().Layout(text, float(std::max(1, fontSize)), 0.0f))
        w = std::max(w, l.width);
    return w;
}

// Wraps at the rectangle's present width, so the width must be settled before this height means
// anything.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const float size = float(std::max(1, fontSize));
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0.0f ? r.width : 0.0f;
    const auto lines = usedFont().Layout(text, size, wrap);
    return float(lines.size()) * usedFont().LineHeight(size) * lineSpacing;
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    // begin and end are byte offsets into `text`, not character counts.
    for (const TextLine& l : ComputeLayout().lines) out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

int Text::shownFontSize() const { return ComputeLayout().size; }

// Builds quads in the rectangle's local space. Glyph images are taken at the size they have on
// screen, while positions and advances use the layout size.
void Text::PopulateMesh(std::vector<UIVertexQuad>& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Font& f = usedFont();
    if (!f.loaded()) return;
    const Layout layout = ComputeLayout();
    if (layout.lines.empty()) return;
    const Rect r = rt->rect();
    const float size = float(layout.size);
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    // Size 14 at a canvas scale of 1.5 asks for 21-pixel glyphs, and unitsPerPixel of 14 / 21
    // brings them back to 14 units. Past kMaxPixelSize the text keeps its size and the image is
    // stretched.
    const int pixels = std::clamp(Mathf::RoundToInt(size * scale), 1, Font::kMaxPixelSize);
    const float unitsPerPixel = size / float(pixels);

    const float lineHeight = f.LineHeight(size) * lineSpacing;
    const float block = float(layout.lines.size()) * lineHeight;
    // y points up, so lines run downwards from `top`. A block taller than the rectangle sticks out
    // at the bottom, at both ends or at the top, depending on the row.
    float top = r.yMax();
    if (Row(alignment) == 1) top = r.center().y + block * 0.5f;
    if (Row(alignment) == 2) top = r.yMin() + block;

    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        float x = r.xMin();
        if (Column(alignment) == 1) x = r.center().x - line.width * 0.5f;
        if (Column(alignment) == 2) x = r.xMax() - line.width;
        // Glyphs hang on the baseline, one ascent below the top of their line.
        const float baseline = top - f.Ascent(size) - float(li) * lineHeight;
        // Start each line on a whole screen pixel so glyphs stay crisp.
        Vector3 world = rt->TransformPoint(Vector3(x, baseline, 0.0f));
        // The rounding has to happen in world space, where it takes the canvas scale into account;
        // the pen then returns to local space.
        world.x = std::round(world.x), world.y = std::round(world.y);
        Vector2 pen(rt->InverseTransformPoint(world));

        const std::string_view s(text.data() + line.begin, line.end - line.begin);
        for (size_t i = 0; i < s.size();) {
            // NextCodePoint moves `i` past the bytes it reads, which is why the loop has no step
            // of its own.
            const char32_t cp = Font::NextCodePoint(s, i);
            const GlyphImage g = f.Glyph(cp, pixels);
            // A glyph without a texture adds no quad but still moves the pen.
            if (g.texture) {
                const Vector2 p0 = pen + g.offset * unitsPerPixel;
                const Vector2 p1 = p0 + g.size * unitsPerPixel;
                UIVertexQuad q;
                // Corners run lower left, lower right, upper right, upper left; the UVs below must
                // keep the same order.
                q.position[0] = {p0.x, p0.y};
                q.position[1] = {p1.x, p0.y};
                q.position[2] = {p1.x, p1.y};
                q.position[3] = {p0.x, p1.y};
                q.uv[0] = {g.uv.xMin(), g.uv.yMin()};
                q.uv[1] = {g.uv.xMax(), g.uv.yMin()};
                q.uv[2] = {g.uv.xMax(), g.uv.yMax()};
                q.uv[3] = {g.uv.xMin(), g.uv.yMax()};
                q.color = color;
                q.texture = g.texture;
                out.push_back(q);
            }
            pen.x += f.Advance(cp, size);
        }
    }
}

REFLECT_DEFINE(Text)

}  // namespace engine
