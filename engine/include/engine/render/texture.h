// Texture2D: an RGBA8 image kept on the CPU (width, height, pixels, filter and wrap modes). Game and UI code
// write pixels and call Apply(); the renderer uploads changed textures to the GPU lazily, so textures work
// the same headless, where nothing is ever uploaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    // A width x height texture filled with `fill` (opaque white by default). Sizes below 1 become 1.
    Texture2D(int width, int height, const Color& fill = Color(1.0f));
    Texture2D(const Texture2D& other);  // a copy is a new texture: new id, same pixels
    Texture2D& operator=(const Texture2D& other);
    ~Texture2D();

    // A shared 1x1 opaque white texture (what "no texture" draws with).
    static const std::shared_ptr<Texture2D>& white();

    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the life of the program; never reused, so caches keyed by it stay correct.
    uint32_t id() const { return id_; }
    std::string name;

    FilterMode filterMode = FilterMode::Bilinear;
    // Bilinear textures get mip levels for drawing smaller; off for text atlases, whose glyphs are drawn at
    // the pixel size they were made at (and then each added glyph sends only its rows).
    bool mipmaps = true;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // ---- pixels. Row 0 is the bottom row (v = 0), four bytes r, g, b, a per pixel, rows packed.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Out-of-range coordinates are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);  // out-of-range coordinates are ignored
    // All pixels at once, row by row from the bottom; a wrong count logs an error and changes nothing.
    void SetPixels(const std::vector<Color>& colors);
    // Raw RGBA8 bytes (width * height * 4, bottom row first); a wrong size logs an error and changes nothing.
    void SetPixelData(const std::vector<uint8_t>& rgba);
    // New size; the pixels become `fill`.
    void Resize(int width, int height, const Color& fill = Color(0.0f));

    // Marks the pixels for upload before the next frame is drawn. Changes before Apply() may not show.
    void Apply() {
        ++version_;
        rowsBase_ = 0;
    }
    // Marks only rows yMin..yMax (inclusive) as changed: the renderer sends just those rows (a font atlas
    // that gained a glyph).
    void ApplyRows(int yMin, int yMax);
    // Increases on every Apply() (and on Resize); the renderer re-uploads when it differs from its copy.
    uint32_t version() const { return version_; }
    // For the renderer: a GPU copy at rowsBase() needs only rows changedRowMin()..changedRowMax() (none when
    // min > max); any other copy needs every pixel. MarkRowsSent() once the copy is current.
    uint32_t rowsBase() const { return rowsBase_; }
    int changedRowMin() const { return rowMin_; }
    int changedRowMax() const { return rowMax_; }
    void MarkRowsSent() const {
        rowsBase_ = version_;
        rowMin_ = height_;
        rowMax_ = -1;
    }

private:
    int width_ = 1, height_ = 1;
    uint32_t id_ = 0;
    uint32_t version_ = 1;
    mutable uint32_t rowsBase_ = 0;  // 0: no GPU copy can be patched
    mutable int rowMin_ = 0, rowMax_ = -1;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
