// MinimapPlan: the flat picture of the world a minimap shows — rectangles of road, sidewalk, building,
// park, plaza, water and plain ground on the ground plane — and RenderMinimapPlan, which paints it once into
// a texture (one texel row per step of z, north up).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/types.h"

namespace engine {
class Texture2D;
}

namespace pkg {

enum class MinimapAreaKind { Ground, Road, Sidewalk, Building, Park, Plaza, Water };
inline constexpr int kMinimapAreaKindCount = 7;

// An axis-aligned rectangle on the ground plane, metres (x east, z north).
struct MinimapArea {
    MinimapAreaKind kind = MinimapAreaKind::Ground;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

struct MinimapPalette {
    engine::Color background{0.13f, 0.15f, 0.17f, 1.0f};  // outside every area
    // By MinimapAreaKind: ground, road, sidewalk, building, park, plaza, water.
    std::array<engine::Color, kMinimapAreaKindCount> kinds{{
        {0.40f, 0.42f, 0.41f, 1.0f},
        {0.86f, 0.86f, 0.83f, 1.0f},
        {0.60f, 0.61f, 0.60f, 1.0f},
        {0.26f, 0.29f, 0.35f, 1.0f},
        {0.35f, 0.60f, 0.33f, 1.0f},
        {0.72f, 0.67f, 0.56f, 1.0f},
        {0.24f, 0.48f, 0.78f, 1.0f},
    }};
};

struct MinimapPlan {
    // The world rectangle the texture covers, metres. Beyond it the map repeats its edge texels.
    float minX = -100, minZ = -100, maxX = 100, maxZ = 100;
    std::vector<MinimapArea> areas;  // painted in order: later areas cover earlier ones
    MinimapPalette palette;
    float pixelsPerMetre = 2.0f;  // texture resolution; lowered when the texture would exceed maxTextureSize
    int maxTextureSize = 2048;    // texels along the longer side

    void Add(MinimapAreaKind kind, float minX, float minZ, float maxX, float maxZ) {
        areas.push_back({kind, minX, minZ, maxX, maxZ});
    }
};

// The plan painted into a new texture: background first, then each area in order, a texel taking the colour
// of the last area that covers its centre. An empty or inverted world rectangle logs an error and gives a
// 1 x 1 texture of the background colour.
std::shared_ptr<engine::Texture2D> RenderMinimapPlan(const MinimapPlan& plan);

}  // namespace pkg
