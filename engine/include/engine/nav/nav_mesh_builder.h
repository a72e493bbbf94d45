// NavMeshBuilder: turns source geometry (world-space triangles, each list with an area) into baked navigation
// data, and collects those sources from the active NavMeshSourceTag components of the loaded scenes.
// NavMeshData is the baked result: tiles ready to be added to the live mesh (NavMesh::AddNavMeshData).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/types.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// One piece of source geometry in world space.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;  // world positions, metres
    std::vector<int> indices;       // three per triangle, any winding
    int area = 0;                   // area index; "Not Walkable" (1) makes the triangles solid obstacles
    // The triangles close a convex solid (a box): nothing inside it is ground, only its top (when walkable).
    // Open surfaces (false) only block where their triangles are.
    bool convexSolid = false;
};

// Baked navigation data (tiles). Cheap to copy: copies share the same immutable tiles.
class NavMeshData {
public:
    struct Tiles;
    NavMeshData() = default;
    explicit NavMeshData(std::shared_ptr<const Tiles> tiles) : tiles_(std::move(tiles)) {}

    bool empty() const;
    int tileCount() const;
    int polygonCount() const;
    float tileWorldSize() const;   // metres per tile side (tileSize x cellSize)
    Bounds bounds() const;         // of the polygons
    uint64_t ContentHash() const;  // of every tile's bytes: equal bakes give equal hashes
    const std::shared_ptr<const Tiles>& tiles() const { return tiles_; }

private:
    std::shared_ptr<const Tiles> tiles_;
};

class NavMeshBuilder {
public:
    // Bakes the sources with the settings. Tiles build in parallel; the result does not depend on the
    // thread count. Bad settings (non-positive sizes) log an error and give empty data.
    static NavMeshData BuildNavMeshData(const NavMeshBuildSettings& settings,
                                        const std::vector<NavMeshBuildSource>& sources);
    // Every active, enabled NavMeshSourceTag of the loaded scenes, in world space, with its area after the
    // NavMeshModifier overrides of its object and parents.
    static std::vector<NavMeshBuildSource> CollectSources();
};

}  // namespace engine
