// Texture2D pixels on the CPU, and the lists of destroyed texture and mesh ids the renderer drains.
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/debug.h"
#include "gpu_release.h"

namespace engine {
namespace {

// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint32_t> gNextId{1};
// Guards both release lists, the texture one here and the mesh one below.
std::mutex gReleasedMutex;
std::vector<uint32_t> gReleased;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Fill(std::vector<uint8_t>& pixels, int count, const Color& c) {
    pixels.resize(static_cast<size_t>(count) * 4);
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int i = 0; i < count; ++i) std::copy(px, px + 4, pixels.begin() + i * 4);
}

}  // namespace

namespace render_internal {
std::vector<uint32_t> TakeReleasedTextureIds() {
    std::lock_guard lock(gReleasedMutex);
    // Swaps in an empty list while the lock is held, so each queued id is handed out once and none
    // is lost to a destructor running meanwhile.
    return std::exchange(gReleased, {});
}

namespace {
std::vector<uint32_t> gReleasedMeshes;
}
void ReleaseMeshId(uint32_t id) {
    std::lock_guard lock(gReleasedMutex);
    gReleasedMeshes.push_back(id);
}
std::vector<uint32_t> TakeReleasedMeshIds() {
    std::lock_guard lock(gReleasedMutex);
    return std::exchange(gReleasedMeshes, {});
}
}  // namespace render_internal

// Sizes below 1 are raised to 1, so there is always a pixel and the clamps in GetPixel have a
// valid range.
Texture2D::Texture2D(int width, int height, const Color& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(gNextId++) {
    Fill(pixels_, width_ * height_, fill);
}

// The copy takes a fresh id: sharing one would let the first of the two destroyed queue the
// other's GPU copy for release.
Texture2D::Texture2D(const Texture2D& other)
    : name(other.name),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      width_(other.width_),
      height_(other.height_),
      id_(gNextId++),
      pixels_(other.pixels_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    name = other.name;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    // The id stays, since this is still the same texture object; the raised version marks that its
    // contents changed.
    ++version_;
    rowsBase_ = 0;
    return *this;
}

Texture2D::~Texture2D() {
    std::lock_guard lock(gReleasedMutex);
    // Only queues the id, so the last reference may be dropped on a thread without a GL context.
    gReleased.push_back(id_);
}

const std::shared_ptr<Texture2D>& Texture2D::white() {
    static const std::shared_ptr<Texture2D> tex = [] {
        auto t = std::make_shared<Texture2D>(1, 1, Color(1.0f));
        t->name = "white";
        return t;
    }();
    return tex;
}

// Reads outside the texture return the nearest edge pixel: on a 4x4 one, (-1, 9) reads (0, 3),
// which starts at byte (3 * 4 + 0) * 4 = 48.
Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Unlike reads, writes outside are dropped, so a shape drawn past the border does not smear
    // along the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // The count must match exactly, row by row with x running fastest; otherwise the old pixels
    // stay untouched.
    if (colors.size() != static_cast<size_t>(width_) * height_) {
        Debug::LogError("Texture2D '{}': SetPixels got {} colours for a {}x{} texture", name, colors.size(),
                        width_, height_);
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        const Color& c = colors[i];
        pixels_[i * 4 + 0] = ToByte(c.r), pixels_[i * 4 + 1] = ToByte(c.g);
        pixels_[i * 4 + 2] = ToByte(c.b), pixels_[i * 4 + 3] = ToByte(c.a);
    }
}

void Texture2D::SetPixelData(const std::vector<uint8_t>& rgba) {
    if (rgba.size() != pixels_.size()) {
        Debug::LogError("Texture2D '{}': SetPixelData got {} bytes for a {}x{} texture ({} expected)", name,
                        rgba.size(), width_, height_, pixels_.size());
        return;
    }
    pixels_ = rgba;
}

// Old pixels are not kept or rescaled: the whole texture is refilled with the one colour.
void Texture2D::Resize(int width, int height, const Color& fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Fill(pixels_, width_ * height_, fill);
    ++version_;
    rowsBase_ = 0;
}

void Texture2D::ApplyRows(int yMin, int yMax) {
    ++version_;
    // Calls widen one range: rows 2 to 3, then 7 to 9, cover at least 2 to 9, including the rows
    // between. Clamping keeps it inside the texture, so rows 20 to 25 of a texture 10 high mark
    // row 9.
    rowMin_ = std::min(rowMin_, std::clamp(yMin, 0, height_ - 1));
    rowMax_ = std::max(rowMax_, std::clamp(yMax, 0, height_ - 1));
}

}  // namespace engine
