// The inside of baked navigation data: one Detour tile blob per built tile, with its grid coordinates.
#pragma once

#include <vector>

#include "engine/math/bounds.h"
#include "engine/nav/nav_mesh_builder.h"

namespace engine {

struct NavMeshData::Tiles {
    struct Tile {
        int x = 0, z = 0;  // tile grid coordinates (world origin at tile corner 0, 0)
        int polygons = 0;
        std::vector<unsigned char> blob;  // dtCreateNavMeshData output
    };
    std::vector<Tile> tiles;
    float tileWorldSize = 0.0f;
    float cellSize = 0.0f, cellHeight = 0.0f;
    int polygonCount = 0;
    Bounds bounds;
};

// Detour's per-tile limits, shared by the builder (to refuse oversized tiles) and the live mesh.
inline constexpr int kNavMaxTiles = 4096;         // 12 bits of a polygon reference
inline constexpr int kNavMaxPolysPerTile = 1024;  // 10 bits; 10 bits remain for the salt

}  // namespace engine
