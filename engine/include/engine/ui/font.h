// Font: a TrueType face for UI text. It measures text at any size with unhinted metrics (so measuring at
// one size and drawing at another agree), lays text out in lines with word wrapping, and rasterizes glyphs
// on demand into shared atlas textures, one glyph image per pixel size.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

class Texture2D;

// One laid-out line: a byte range of the text and its advance width.
struct TextLine {
    size_t begin = 0, end = 0;  // bytes [begin, end) of the text, without the line break
    float width = 0.0f;         // units of the size laid out at, trailing spaces excluded
};

// A rasterized glyph: where its bitmap lies relative to the pen on the baseline, in pixels of the size it
// was rendered at, and the atlas region holding it. `texture` is null for blank glyphs (spaces).
struct GlyphImage {
    const Texture2D* texture = nullptr;
    Rect uv;         // atlas region, texture coordinates
    Vector2 offset;  // bitmap bottom-left relative to the pen, pixels (y up)
    Vector2 size;    // bitmap size, pixels
};

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The shared default face (DejaVu Sans). When it cannot be loaded, one error line is logged and the
    // returned font measures with plain fallback metrics and draws nothing.
    static std::shared_ptr<Font> Default();
    // A face from a file; nullptr (with one error line naming the file) when it cannot be loaded.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const;  // real glyph data (false for the fallback)

    // ---- metrics at `size` units per em
    float Advance(char32_t c, float size) const;
    float LineHeight(float size) const;  // baseline to baseline
    float Ascent(float size) const;      // baseline to the top of tall glyphs
    float Descent(float size) const;     // baseline to the bottom of descenders (positive)
    float MeasureWidth(std::string_view utf8, float size) const;  // one line, no wrapping

    // Lines of `utf8` at `size`: broken at '\n' and, when `wrapWidth` > 0, at the last space before a word
    // would cross it (a word longer than the width is broken between characters).
    std::vector<TextLine> Layout(std::string_view utf8, float size, float wrapWidth) const;

    // The largest pixel size glyphs are rasterized at; larger text scales these up.
    static constexpr int kMaxPixelSize = 200;
    // The glyph at an integer pixel size (clamped to 1..kMaxPixelSize), rasterized into an atlas the first
    // time it is asked for. Atlas textures live until the font goes or a low-memory warning drops them (the
    // next draw rasterizes its glyphs again) and are marked for upload when they change.
    GlyphImage Glyph(char32_t c, int pixelSize);
    size_t atlasCount() const;

    // UTF-8 decoding shared by the text code: the code point at `i`, advancing `i` (bad bytes read as
    // U+FFFD and advance one byte).
    static char32_t NextCodePoint(std::string_view utf8, size_t& i);

    struct Impl;

private:
    Font();
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace engine
