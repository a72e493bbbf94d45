// NavMesh: the navigation mesh of the loaded world as game code queries it (nearest point, paths, rays, area
// names and costs), the build settings, and the add/remove of extra navigation data by handle.
// InstallNavigation adds the subsystem that owns the mesh and the shared crowd of agents; it also installs
// itself the first time a navigation component or a build is used.
//
// Areas: every polygon carries one area index (0..15) and the flag bit (1 << area). Area masks are ORs of
// those bits; AllAreas (-1) takes every area. Built-in areas: "Walkable" 0, "Not Walkable" 1 (marks solid
// geometry that gets no polygons), "Jump" 2, "Pedestrian" 3, "Road" 4.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {

class Engine;
class NavMeshData;

// The nearest-point and ray results of the mesh. A miss has `hit` false and every coordinate of `position`
// at +infinity.
struct NavMeshHit {
    Vector3 position{0.0f};  // the point on the mesh (or where a ray stopped)
    Vector3 normal{0.0f};    // up for a sampled point; the wall's outward normal for a ray that hit an edge
    float distance = 0.0f;   // from the query point, metres
    int mask = 0;            // the area bit of the polygon found (0 on a miss)
    bool hit = false;
};
REFLECT_OUT_OF_LINE(NavMeshHit, FIELD(position), FIELD(normal), FIELD(distance), FIELD(mask), FIELD(hit))

// How the mesh is built from its sources. All lengths in metres, angles in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;    // clearance kept from walls and obstacles
    float agentHeight = 1.8f;    // headroom needed under overhangs
    float agentClimb = 0.4f;     // highest step walked up (kerbs are usually 0.15-0.2)
    float agentSlope = 45.0f;    // steepest walkable slope
    float cellSize = 0.3f;       // horizontal voxel size: a 400 x 400 m city takes ~0.8 s on one thread
    float cellHeight = 0.2f;     // vertical voxel size
    int tileSize = 80;           // cells per tile side (tiles build in parallel and can be replaced alone)
    float minRegionArea = 2.0f;  // islands smaller than this (square metres) are dropped
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  // contour deviation allowed, in cells
    int buildThreads = 0;                 // 0: one per hardware thread
};
REFLECT_OUT_OF_LINE(NavMeshBuildSettings, FIELD(agentRadius), FIELD(agentHeight), FIELD(agentClimb),
                    FIELD(agentSlope), FIELD(cellSize), FIELD(cellHeight), FIELD(tileSize),
                    FIELD(minRegionArea), FIELD(maxEdgeLength), FIELD(maxSimplificationError),
                    FIELD(buildThreads))

// A handle to navigation data added to the live mesh; RemoveNavMeshData takes it out again. Handles are
// never reused, so a stale one is recognised.
struct NavMeshDataInstance {
    int id = 0;
    bool valid() const;  // still part of the live mesh
    explicit operator bool() const { return valid(); }
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kMaxAreas = 16;

    // ---- areas
    // The index of a named area, or -1 for an unknown name (logged once).
    static int GetAreaFromName(const std::string& name);
    static std::string GetAreaName(int area);  // "" for an unnamed index
    // Path cost per metre walked on the area (1 by default, "Jump" 2). Costs below 1 are raised to 1.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);

    // ---- building
    static NavMeshBuildSettings& settings();  // read at each Build
    // Rebuilds the scene's mesh from every active NavMeshSourceTag (the previous scene mesh is replaced;
    // data added with AddNavMeshData stays). Runs at every scene load; call it after moving sources.
    // Returns the number of polygons built.
    static int Build();
    // Seconds the last Build took (wall clock, for the debug overlay and the benchmarks).
    static double lastBuildSeconds();

    // ---- extra data
    static NavMeshDataInstance AddNavMeshData(const NavMeshData& data);
    static void RemoveNavMeshData(NavMeshDataInstance& instance);  // clears the handle
    static void RemoveAllNavMeshData();                            // every added instance and the scene mesh

    // ---- queries (all return a miss or PathInvalid when there is no mesh)
    // The closest point of the mesh within `maxDistance` of `point` over the areas in `areaMask`.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path over the areas of `areaMask`. `from` and `to` are first snapped to the mesh within 2 m
    // sideways and 4 m vertically (a point farther away gives PathInvalid). Returns true when a complete
    // or partial path was found.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    // Walks the mesh surface from `from` towards `to`; true when an edge of the allowed areas blocks the way
    // (hit.position is the point where it stops), false when `to` is reached unblocked.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);

    // ---- statistics
    static int polygonCount();  // polygons of the live mesh
    static int tileCount();
};

// Adds the navigation subsystem to the engine (idempotent).
void InstallNavigation(Engine& engine);

}  // namespace engine
