// RenderMinimapPlan: painting the plan's rectangles into RGBA texels.
#include "packages/minimap/minimap_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/debug.h"
#include "engine/render/texture.h"

namespace pkg {
namespace {

// Paints a world plan into a texture on the CPU. The world rectangle and the size limit fix the
// texel grid first, then the background and the areas are written into one byte buffer, which is
// handed to the texture at the end. Areas overwrite each other in list order, so that order
// decides what shows. Colour channels are clamped to 0..1 before scaling, so 0.5 becomes 128 and
// 1.2 becomes 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::shared_ptr<engine::Texture2D> RenderMinimapPlan(const MinimapPlan& plan) {
    const float width = plan.maxX - plan.minX, depth = plan.maxZ - plan.minZ;
    // Written as a negated test so that a NaN extent also counts as empty.
    if (!(width > 0.0f) || !(depth > 0.0f)) {
        engine::Debug::LogError("Minimap plan: the world rectangle ({}, {})..({}, {}) is empty", plan.minX,
                                plan.minZ, plan.maxX, plan.maxZ);
        auto t = std::make_shared<engine::Texture2D>(1, 1, plan.palette.background);
        t->name = "MinimapPlan";
        return t;
    }
    const int maxSize = std::max(plan.maxTextureSize, 1);
    float ppm = plan.pixelsPerMetre > 0.0f ? plan.pixelsPerMetre : 1.0f;
    // The longer side sets the limit: 2000 m at 2 texels per metre would need 4000, so with a
    // maximum of 2048 the density drops to 1.024.
    ppm = std::min(ppm, static_cast<float>(maxSize) / std::max(width, depth));
    const int w = std::clamp(static_cast<int>(std::ceil(width * ppm)), 1, maxSize);
    const int h = std::clamp(static_cast<int>(std::ceil(depth * ppm)), 1, maxSize);
    // Texels per metre along each axis exactly, so the texture spans the rectangle edge to edge.
    const float sx = static_cast<float>(w) / width, sz = static_cast<float>(h) / depth;

    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // Ranges are half open and not checked here; callers clip them to the texture.
    auto fill = [&](int x0, int z0, int x1, int z1, const engine::Color& c) {
        const uint8_t px[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        for (int z = z0; z < z1; ++z) {
            uint8_t* row = &rgba[(static_cast<size_t>(z) * w + x0) * 4];
            for (int x = x0; x < x1; ++x, row += 4) std::copy(px, px + 4, row);
        }
    };
    fill(0, 0, w, h, plan.palette.background);
    for (const MinimapArea& a : plan.areas) {
        // Texels whose centres fall inside the rectangle: centre of texel i is at (i + 0.5) / s.
        const int x0 = std::max(0, static_cast<int>(std::ceil((a.minX - plan.minX) * sx - 0.5f)));
        const int x1 = std::min(w, static_cast<int>(std::ceil((a.maxX - plan.minX) * sx - 0.5f)));
        const int z0 = std::max(0, static_cast<int>(std::ceil((a.minZ - plan.minZ) * sz - 0.5f)));
        const int z1 = std::min(h, static_cast<int>(std::ceil((a.maxZ - plan.minZ) * sz - 0.5f)));
        // Drops areas outside the map and those too thin to cover a texel centre.
        if (x0 >= x1 || z0 >= z1) continue;
        const int kind = std::clamp(static_cast<int>(a.kind), 0, kMinimapAreaKindCount - 1);
        fill(x0, z0, x1, z1, plan.palette.kinds[kind]);
    }
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->name = "MinimapPlan";
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->SetPixelData(rgba);
    texture->Apply();
    return texture;
}

}  // namespace pkg
