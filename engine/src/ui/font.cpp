// Font: FreeType faces, unhinted metrics for measuring, line layout with word wrapping, and glyph atlases
// filled on demand (white pixels whose alpha is the glyph's coverage). On a low-memory warning every font
// drops its atlases (and so their GPU copies); the next text drawn rasterizes its glyphs again.
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/debug.h"
#include "engine/io/application.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

namespace {

// Measures text, breaks it into lines and draws glyphs into atlas textures as they are first asked
// for. Measuring uses advances stored per em, so one cached value serves every size, while Glyph
// caches one image for each pair of pixel size and character. Both paths load into the single
// glyph slot of the same FreeType face, so a result must be read before the next load. A font
// without a face still measures with fallback metrics, but its glyph images have no texture.
constexpr int kAtlasSize = 512;
// Empty pixels kept around each glyph, so that filtered sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;

FT_Library Library() {
    // Runs once, and a failure is kept too: later calls get the same null without another attempt
    // or message.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Debug::LogError("Font: the font library could not start; text draws nothing");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

// Every live font, for the low-memory release (main thread, like all text). Never destroyed: fonts held by
// other statics (the font cache) go at exit after this file's statics, and still take themselves out.
std::vector<Font::Impl*>& LiveFonts() {
    static auto* fonts = new std::vector<Font::Impl*>();
    return *fonts;
}

void ReleaseAtlases(MemoryRelease& freed);

void ListenForLowMemory() {
    static const bool subscribed = [] {
        Application::lowMemory() += [](MemoryRelease& freed) { ReleaseAtlases(freed); };
        return true;
    }();
    (void)subscribed;
}

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    float unitsPerEm = 1.0f;
    float ascender = 0.9f, descender = 0.25f, height = 1.15f;  // per em (fallback values)
    // Mutable because measuring is const but fills this cache.
    mutable std::unordered_map<char32_t, float> advances;      // per em
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    // Glyph images hold raw pointers to these textures. Each texture is owned through its own
    // pointer, so its address stays the same when the vector grows.
    std::vector<std::unique_ptr<Texture2D>> atlases;
    int penX = 0, penY = 0, rowHeight = 0;  // shelf packing in the newest atlas
    int facePixelSize = 0;

    Impl() {
        ListenForLowMemory();
        LiveFonts().push_back(this);
    }
    ~Impl() {
        std::erase(LiveFonts(), this);
        if (face) FT_Done_Face(face);
    }

    // Drops every atlas and the glyph images that point into them; returns the atlases' pixel bytes.
    size_t DropAtlases() {
        size_t bytes = 0;
        for (const auto& a : atlases) bytes += a->pixels().size();
        atlases.clear();  // each texture's GPU copy is freed by the renderer's next frame
        glyphs.clear();
        penX = penY = rowHeight = 0;
        return bytes;
    }

    // Unscaled loading gives the advance in font units: 1024 of 2048 units is 0.5 em, or 10 at
    // size 20. A character the face lacks gets index 0 and so the advance of the missing-glyph
    // shape. If loading fails the advance is 0, and that is cached as well.
    float AdvancePerEm(char32_t c) const {
        auto it = advances.find(c);
        if (it != advances.end()) return it->second;
        float adv = 0.6f;
        if (face) {
            adv = 0.0f;
            const FT_UInt index = FT_Get_Char_Index(face, c);
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0)
                adv = float(face->glyph->metrics.horiAdvance) / unitsPerEm;
        } else if (c == U' ') {
            adv = 0.3f;
        }
        advances.emplace(c, adv);
        return adv;
    }

    // Room for a w x h bitmap (with padding); starts a new shelf or a new atlas as needed.
    Texture2D* Allocate(int w, int h, int& x, int& y) {
        if (atlases.empty() || penX + w + kPadding > kAtlasSize) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        if (atlases.empty() || penY + h + kPadding > kAtlasSize) {
            auto atlas = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize, Color(1.0f, 1.0f, 1.0f, 0.0f));
            atlas->name = "FontAtlas";
            atlas->mipmaps = false;  // glyphs are drawn at the pixel size they were made at
            atlases.push_back(std::move(atlas));
            penX = penY = kPadding;
            rowHeight = 0;
        }
        x = penX, y = penY;
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        return atlases.back().get();
    }
};

namespace {

void ReleaseAtlases(MemoryRelease& freed) {
    int count = 0;
    size_t bytes = 0;
    for (Font::Impl* f : LiveFonts()) {
        count += static_cast<int>(f->atlases.size());
        bytes += f->DropAtlases();
    }
    if (count == 0) return;
    // Last frame's text quads point into the dropped atlases: the UI fills the list again before drawing.
    UIDrawList::Current().Clear();
    freed.Add("font atlases", count, bytes);
}

}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.string().c_str(), 0, &face) != 0 || !face) {
        Debug::LogError("Font: \"{}\" could not be loaded (missing or not a font file)", file.string());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    Impl& im = *font->impl_;
    im.face = face;
    // A face that gives no em size would otherwise cause a division by zero in the lines below.
    im.unitsPerEm = face->units_per_EM > 0 ? float(face->units_per_EM) : 2048.0f;
    im.ascender = float(face->ascender) / im.unitsPerEm;
    // FreeType gives the descender as negative below the baseline. The sign is turned so that
    // Descent is a positive distance: -512 of 2048 units becomes 0.25.
    im.descender = -float(face->descender) / im.unitsPerEm;
    im.height = float(face->height) / im.unitsPerEm;
    font->name_ = face->family_name ? face->family_name : file.stem().string();
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Made once and never null: if the file cannot be loaded, a font without a face takes its
    // place.
    static std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f = Load(kDefaultPath);
        if (!f) {
            Debug::LogError("Font: the default face is missing; text is measured with fallback metrics");
            f.reset(new Font());
            f->name_ = "Fallback";
        }
        return f;
    }();
    return font;
}

bool Font::loaded() const { return impl_->face != nullptr; }

float Font::Advance(char32_t c, float size) const { return impl_->AdvancePerEm(c) * size; }
float Font::LineHeight(float size) const { return impl_->height * size; }
float Font::Ascent(float size) const { return impl_->ascender * size; }
float Font::Descent(float size) const { return impl_->descender * size; }

// Decodes the UTF-8 character at i and moves i past it; i must be inside s. The bytes E2 82 AC
// give 0x2, then 0x82, then 0x20AC, and i grows by 3. A bad or cut-off sequence gives U+FFFD and
// skips one byte only, so decoding resumes at the next byte and loops over the text always
// advance.
char32_t Font::NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    // Trailing spaces do not widen a line.
    size_t end = utf8.size();
    while (end > 0 && utf8[end - 1] == ' ') --end;
    float w = 0.0f;
    for (size_t i = 0; i < end;) w += Advance(NextCodePoint(utf8, i), size);
    return w;
}

// Lines are byte ranges into the text, end excluded. Each newline ends a line, so empty text gives
// one empty line and a final newline adds another. A wrap width of zero or less turns wrapping
// off.
std::vector<TextLine> Font::Layout(std::string_view text, float size, float wrapWidth) const {
    std::vector<TextLine> lines;
    auto emit = [&](size_t b, size_t e) {
        lines.push_back({b, e, MeasureWidth(text.substr(b, e - b), size)});
    };
    size_t pos = 0;
    for (;;) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        size_t start = pos;
        float width = 0.0f;
        size_t breakAt = std::string_view::npos;  // first space of the last run of spaces
        size_t resumeAt = 0;                      // first character after that run
        for (size_t j = start; j < nl;) {
            size_t next = j;
            const char32_t cp = NextCodePoint(text, next);
            if (next > nl) next = nl;
            if (cp == U' ') {
                // The line will end before the run of spaces and the next will start after it, so
                // the run belongs to neither. Spaces never cause a wrap themselves.
                if (j == start || text[j - 1] != ' ') breakAt = j;
                resumeAt = next;
                width += Advance(cp, size);
                j = next;
                continue;
            }
            const float adv = Advance(cp, size);
            // The small tolerance absorbs rounding in the summed widths. Requiring j > start lets
            // each line take at least one character; otherwise one wider than the wrap width would
            // loop forever.
            if (wrapWidth > 0.0f && width + adv > wrapWidth + 1e-3f && j > start) {
                if (breakAt != std::string_view::npos && breakAt > start) {
                    emit(start, breakAt);
                    start = resumeAt;
                } else {
                    emit(start, j);  // one word wider than the line: break inside it
                    start = j;
                }
                breakAt = std::string_view::npos;
                width = 0.0f;
                // Characters already read after the break now belong to the new line. With 10 per
                // character and a wrap width of 50, "ab  cd" overflows at d: the line "ab" is
                // emitted, start becomes 4, and the width restarts at 10 for c.
                for (size_t k = start; k < j;) width += Advance(NextCodePoint(text, k), size);
                continue;  // the same character again, on the new line (an empty line always takes it)
            }
            width += adv;
            j = next;
        }
        emit(start, nl);
        if (nl >= text.size()) break;
        pos = nl + 1;
    }
    return lines;
}

GlyphImage Font::Glyph(char32_t c, int pixelSize) {
    Impl& im = *impl_;
    pixelSize = std::clamp(pixelSize, 1, Font::kMaxPixelSize);
    const uint64_t key = (uint64_t(pixelSize) << 32) | uint64_t(c);
    auto it = im.glyphs.find(key);
    if (it != im.glyphs.end()) return it->second;
    GlyphImage g;
    if (!im.face) return im.glyphs[key] = g;
    if (im.facePixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(im.face, 0, FT_UInt(pixelSize));
        im.facePixelSize = pixelSize;
    }
    const FT_UInt index = FT_Get_Char_Index(im.face, c);
    if (FT_Load_Glyph(im.face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return im.glyphs[key] = g;
    const FT_Bitmap& bm = im.face->glyph->bitmap;
    const int w = int(bm.width), h = int(bm.rows);
    if (w <= 0 || h <= 0 || w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize)
        return im.glyphs[key] = g;
    int x = 0, y = 0;
    Texture2D* atlas = im.Allocate(w, h, x, y);
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bm.buffer + row * bm.pitch;
        for (int col = 0; col < w; ++col)
            atlas->SetPixel(x + col, y + (h - 1 - row), Color(1.0f, 1.0f, 1.0f, src[col] / 255.0f));
    }
    atlas->ApplyRows(y, y + h - 1);  // the renderer sends only these rows
    g.texture = atlas;
    const float inv = 1.0f / float(kAtlasSize);
    g.uv = Rect{x * inv, y * inv, w * inv, h * inv};
    g.offset = Vector2(float(im.face->glyph->bitmap_left), float(im.face->glyph->bitmap_top - h));
    g.size = Vector2(float(w), float(h));
    return im.glyphs[key] = g;
}

size_t Font::atlasCount() const { return impl_->atlases.size(); }

}  // namespace engine
