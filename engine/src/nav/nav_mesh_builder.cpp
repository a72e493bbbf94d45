// Bakes navigation tiles from source triangles with Recast (voxelise, filter, erode, regions, contours,
// polygons, detail heights) and packs each tile for Detour. Tiles are independent, so they build on worker
// threads; results are kept in tile order so the data never depends on the thread count.
//
// [SECTION] Triangle soup     sources -> one world triangle list with Recast area ids, bucketed per tile
// [SECTION] Tile build        the Recast pipeline for one tile
// [SECTION] NavMeshBuilder    threads, result packing, source collection
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "nav_mesh_tiles.h"

namespace engine {

// Covers both a default object without tile storage and a build that produced no tiles.
bool NavMeshData::empty() const { return !tiles_ || tiles_->tiles.empty(); }
int NavMeshData::tileCount() const { return tiles_ ? static_cast<int>(tiles_->tiles.size()) : 0; }
int NavMeshData::polygonCount() const { return tiles_ ? tiles_->polygonCount : 0; }
float NavMeshData::tileWorldSize() const { return tiles_ ? tiles_->tileWorldSize : 0.0f; }
Bounds NavMeshData::bounds() const { return tiles_ ? tiles_->bounds : Bounds(); }

// Hashes tile coordinates and packed bytes in stored order, so the same tiles in another order
// give another value. Bounds, cell sizes and polygon counts are not mixed in directly. Having no
// storage and having no tiles give the same hash.
uint64_t NavMeshData::ContentHash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    if (!tiles_) return h;
    auto mix = [&](unsigned char byte) { h = (h ^ byte) * 1099511628211ull; };
    for (const Tiles::Tile& t : tiles_->tiles) {
        for (int v : {t.x, t.z})
            for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(v >> (i * 8)));
        for (unsigned char b : t.blob) mix(b);
    }
    return h;
}

namespace {

// Recast area ids: 0 is "no ground"; walkable area index a is stored as a + 1 until the polygons are packed.
// "Not Walkable" geometry rasterises as the blocker id, the highest, so it wins wherever spans merge (Recast
// keeps the larger id of merged tops); blocker spans become "no ground" before the compact heightfield.
constexpr unsigned char kRecastNull = RC_NULL_AREA;
// Walkable ids, stored as a + 1, must stay below this value for blockers to win a merge.
constexpr unsigned char kRecastBlocker = RC_WALKABLE_AREA;
constexpr int kNotWalkableArea = 1;

// [SECTION] Triangle soup ----------------------------------------------------------------------------------

// The inside of a convex solid source: its footprint (convex hull in x, z) and height range.
struct Volume {
    std::vector<float> hull;  // x, y, z per footprint corner (y unused)
    float ymin = 0, ymax = 0;
    // False for Not Walkable solids, whose top is carved away along with the inside.
    bool walkableTop = false;
    unsigned char areaId = 0;  // Recast id of its top
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// Convex hull of points in x, z (monotone chain), as Recast polygon vertices.
std::vector<float> FootprintHull(const std::vector<Vector3>& pts) {
    std::vector<Vector2> p;
    for (const Vector3& v : pts) p.emplace_back(v.x, v.z);
    // Vector2.y holds the world z here. The chain below relies on this order, by x and then by z.
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // A box has each footprint corner at the bottom and at the top, so 8 vertices become 4 points.
    // Only exactly equal points are merged.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    // An empty hull tells the caller to drop the volume.
    if (p.size() < 3) return {};
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    // First half of the hull, from smallest x to largest. A point that makes no left turn is
    // popped, so points on a straight edge vanish: of (0,0), (1,0), (2,0) the middle one goes.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Second half, walking back. The limit t keeps the pops from eating into the finished first
    // half.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The walk ends on its starting point, so that duplicate is dropped: a square gives k = 5 and
    // keeps 4 corners.
    h.resize(k - 1);
    std::vector<float> out;
    for (const Vector2& v : h) out.insert(out.end(), {v.x, 0.0f, v.y});
    return out;
}

// The triangle arrays run in parallel: triangle t owns tris[3t..3t+2], areas[t] and
// triMinMax[4t..4t+3]. An entry must be added to all three together, since the count is taken from
// areas alone.
struct Soup {
    std::vector<Volume> volumes;
    std::vector<float> verts;          // x, y, z per vertex
    std::vector<int> tris;             // 3 per triangle
    std::vector<unsigned char> areas;  // Recast id per triangle
    std::vector<float> triMinMax;      // minx, minz, maxx, maxz per triangle
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    int triCount() const { return static_cast<int>(areas.size()); }
};

Soup MakeSoup(const std::vector<NavMeshBuildSource>& sources, float walkableSlope, int& badAreas) {
    Soup s;
    // Cosine of the slope limit, compared with the height part of the unit normal. At a limit of
    // 45 degrees it is about 0.707, so a flat floor (1.0) passes and a 60 degree ramp (0.5)
    // doesn't. Faces pointing down have a negative value and fail too.
    const float upLimit = std::cos(walkableSlope * 3.14159265f / 180.0f);
    bool first = true;
    for (const NavMeshBuildSource& src : sources) {
        // The whole source is left out, vertices included, so it doesn't widen the bounds either.
        if (src.area < 0 || src.area >= NavMesh::kMaxAreas) {
            ++badAreas;
            continue;
        }
        // Taken before the vertices are appended, to turn the source's own indices into soup
        // indices: with 8 vertices already stored, index 2 becomes 10.
        const int base = static_cast<int>(s.verts.size() / 3);
        for (const Vector3& v : src.vertices) {
            s.verts.insert(s.verts.end(), {v.x, v.y, v.z});
            // The vertex is already stored, so later indices stay right; it is only kept out of
            // the bounds. Triangles that use it are dropped further down.
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
            if (first) {
                s.bmin[0] = s.bmax[0] = v.x, s.bmin[1] = s.bmax[1] = v.y, s.bmin[2] = s.bmax[2] = v.z;
                first = false;
            }
            s.bmin[0] = std::min(s.bmin[0], v.x), s.bmin[1] = std::min(s.bmin[1], v.y);
            s.bmin[2] = std::min(s.bmin[2], v.z), s.bmax[0] = std::max(s.bmax[0], v.x);
            s.bmax[1] = std::max(s.bmax[1], v.y), s.bmax[2] = std::max(s.bmax[2], v.z);
        }
        const int nv = static_cast<int>(src.vertices.size());
        const bool solid = src.area == kNotWalkableArea;
        // Four points are the fewest that can enclose a volume.
        if (src.convexSolid && nv >= 4) {
            Volume vol;
            vol.hull = FootprintHull(src.vertices);
            vol.walkableTop = !solid;
            // The shift by one keeps area 0 apart from Recast's "no ground" id.
            vol.areaId = static_cast<unsigned char>(src.area + 1);
            vol.ymin = vol.ymax = src.vertices[0].y;
            vol.minX = vol.maxX = src.vertices[0].x;
            vol.minZ = vol.maxZ = src.vertices[0].z;
            for (const Vector3& v : src.vertices) {
                vol.ymin = std::min(vol.ymin, v.y), vol.ymax = std::max(vol.ymax, v.y);
                vol.minX = std::min(vol.minX, v.x), vol.maxX = std::max(vol.maxX, v.x);
                vol.minZ = std::min(vol.minZ, v.z), vol.maxZ = std::max(vol.maxZ, v.z);
            }
            if (!vol.hull.empty()) s.volumes.push_back(std::move(vol));
        }
        // Leftover indices that don't make a full triangle are ignored: 7 indices give 2
        // triangles.
        for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
            const int a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
            if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;  // checked by the caller
            const Vector3 &va = src.vertices[a], &vb = src.vertices[b], &vc = src.vertices[c];
            // One test for nine values, since a single NaN or infinity makes the whole sum
            // non-finite.
            if (!std::isfinite(va.x + va.y + va.z + vb.x + vb.y + vb.z + vc.x + vc.y + vc.z)) continue;
            const Vector3 n = glm::cross(vb - va, vc - va);
            const float len = glm::length(n);
            // Also guards the division by len in the slope test.
            if (len <= 1e-12f) continue;  // degenerate
            // Triangles that are too steep or face down are kept with the null id instead of being
            // skipped. They can't be walked on, but they still rasterise as spans that block the
            // space.
            unsigned char area = kRecastNull;
            if (solid)
                area = kRecastBlocker;
            else if (n.y / len >= upLimit)
                area = static_cast<unsigned char>(src.area + 1);
            s.tris.insert(s.tris.end(), {base + a, base + b, base + c});
            s.areas.push_back(area);
            s.triMinMax.insert(s.triMinMax.end(),
                               {std::min({va.x, vb.x, vc.x}), std::min({va.z, vb.z, vc.z}),
                                std::max({va.x, vb.x, vc.x}), std::max({va.z, vb.z, vc.z})});
        }
    }
    // Lower tops first: where box tops overlap, the higher one is painted last and wins (in source order
    // at equal heights).
    std::stable_sort(s.volumes.begin(), s.volumes.end(),
                     [](const Volume& a, const Volume& b) { return a.ymax < b.ymax; });
    return s;
}

// [SECTION] Tile build -------------------------------------------------------------------------------------

struct TileJob {
    // Tile coordinates count from the world origin and can be negative.
    int x = 0, z = 0;
    // A triangle near a tile edge is listed by several jobs.
    std::vector<int> tris;     // indices into the soup's triangles
    std::vector<int> volumes;  // indices into the soup's volumes
};

// Has three outcomes: an error text, a packed blob, or neither when the tile has no walkable
// ground.
struct TileResult {
    std::vector<unsigned char> blob;
    int polygons = 0;
    std::string error;
};

// Frees Recast objects at scope end.
struct RecastScratch {
    // The pointers start as null because BuildTile can return before they are all allocated, and
    // Recast's free functions accept null.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Runs on several threads at once. The soup and settings are only read; the context and both
// scratch vectors are written, so each thread must pass its own.
TileResult BuildTile(const Soup& soup, const TileJob& job, const NavMeshBuildSettings& st, rcContext& ctx,
                     std::vector<int>& triScratch, std::vector<unsigned char>& areaScratch) {
    TileResult out;
    const float cs = st.cellSize, ch = st.cellHeight;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = st.agentSlope;
    // Height rounds up and climb rounds down, so rounding never lets an agent through a gap too
    // low or up a step too high. With ch = 0.25, a height of 1.9 gives 8 cells and a climb of 0.4
    // gives 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentClimb / ch));
    // The small subtraction absorbs float error: a quotient of 3.00001 gives 3 cells instead of 4.
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(st.maxEdgeLength / cs);
    cfg.maxSimplificationError = st.maxSimplificationError;
    // World area converted to cells: 2 square units at cs = 0.25 are 32 cells.
    cfg.minRegionArea = static_cast<int>(st.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs));
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = st.tileSize;
    // The tile is built with a margin of neighbouring geometry. Erosion from the cut edge eats up
    // to the agent radius, and the 3 extra cells keep that effect outside the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // A distance of 0 turns height sampling off, and Recast wants either that or at least 0.9.
    // Cells of 0.1 give 0.6 and so 0, cells of 0.25 give 1.5.
    cfg.detailSampleDist = cs * 6.0f < 0.9f ? 0.0f : cs * 6.0f;
    cfg.detailSampleMaxError = ch * 1.0f;

    const float tw = st.tileSize * cs;
    // Tiles lie on a grid fixed to the world origin, not to the sources. With 64 cells of 0.25 and
    // an agent radius of 0.5, tile 2 covers 32 to 48, and its 5 border cells widen that to 30.75
    // to 49.25.
    cfg.bmin[0] = job.x * tw - cfg.borderSize * cs;
    cfg.bmin[2] = job.z * tw - cfg.borderSize * cs;
    cfg.bmax[0] = (job.x + 1) * tw + cfg.borderSize * cs;
    cfg.bmax[2] = (job.z + 1) * tw + cfg.borderSize * cs;
    // The height range is that of the whole soup, not of this tile, so neighbouring tiles quantise
    // heights from the same base. The room on top leaves space for an agent on the highest
    // surface.
    cfg.bmin[1] = soup.bmin[1] - 1.0f;
    cfg.bmax[1] = soup.bmax[1] + st.agentHeight + 1.0f;

    RecastScratch r;
    r.solid = rcAllocHeightfield();
    if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
        out.error = "out of memory for the heightfield";
        return out;
    }
    // Rasterise the tile's triangles (a compact index list so Recast sees one small mesh).
    triScratch.clear();
    areaScratch.clear();
    for (int t : job.tris) {
        // The indices still point into the full vertex array, which is why all the vertices are
        // passed below.
        triScratch.insert(triScratch.end(), {soup.tris[t * 3], soup.tris[t * 3 + 1], soup.tris[t * 3 + 2]});
        areaScratch.push_back(soup.areas[t]);
    }
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                              triScratch.data(), areaScratch.data(), static_cast<int>(areaScratch.size()),
                              *r.solid, cfg.walkableClimb)) {
        out.error = "rasterising failed";
        return out;
    }
    // Walk over low obstacles (kerbs), not off ledges, not under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
    // This has to follow the filters. The first one makes a null span walkable when walkable
    // ground lies within a step below it, so a low blocker turned to null earlier could become
    // ground again.
    for (int i = 0; i < r.solid->width * r.solid->height; ++i)
        for (rcSpan* span = r.solid->spans[i]; span; span = span->next)
            if (span->area == kRecastBlocker) span->area = kRecastNull;

    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) {
        out.error = "compact heightfield failed";
        return out;
    }
    // Not needed any more, so its memory goes early. The null keeps the destructor from freeing it
    // twice.
    rcFreeHeightField(r.solid);
    r.solid = nullptr;
    // Inside solid boxes is no ground (a road under a building, the ground under a kerb slab): only the top
    // of a walkable box stays, and it carries the box's area even where another surface lies within a step
    // below it (a sidewalk slab on a road-covered ground).
    for (int v : job.volumes) {
        const Volume& vol = soup.volumes[v];
        // Reaches one climb below the box, to catch ground just under its base.
        const float hmin = vol.ymin - st.agentClimb;
        // A walkable box is carved to just below its top, a blocker through it. For a box from 0
        // to 1 with ch = 0.2 the limit is 0.7 or 1.2.
        const float hmax = vol.walkableTop ? vol.ymax - ch * 1.5f : vol.ymax + ch;
        // A thin slab leaves nothing to carve: 0.1 thick with a climb of 0.1 and ch = 0.2 gives
        // hmin -0.1 and hmax -0.2.
        if (hmax <= hmin) continue;
        rcMarkConvexPolyArea(&ctx, vol.hull.data(), static_cast<int>(vol.hull.size() / 3), hmin, hmax,
                             kRecastNull, *r.chf);
    }
    // job.volumes keeps the soup's order of rising tops, which the overlap rule of MakeSoup
    // depends on. The painted band starts where the carving above stopped.
    for (int v : job.volumes) {
        const Volume& vol = soup.volumes[v];
        if (!vol.walkableTop) continue;
        rcMarkConvexPolyArea(&ctx, vol.hull.data(), static_cast<int>(vol.hull.size() / 3),
                             vol.ymax - ch * 1.5f, vol.ymax + ch, vol.areaId, *r.chf);
    }
    // Keep the agent radius away from walls and obstacles.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) {
        out.error = "erosion failed";
        return out;
    }
    // The regions grow from the distance field, so it must be built first. Passing the border size
    // keeps the margin out of the regions, and so out of the contours and polygons.
    if (!rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "regions failed";
        return out;
    }
    r.cset = rcAllocContourSet();
    if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
        out.error = "contours failed";
        return out;
    }
    // Not an error: the empty blob makes the caller skip the tile silently.
    if (r.cset->nconts == 0) return out;  // nothing walkable here
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) {
        out.error = "polygon mesh failed";
        return out;
    }
    r.dmesh = rcAllocPolyMeshDetail();
    // Reads surface heights from the compact heightfield, which therefore has to live until here.
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *r.dmesh)) {
        out.error = "detail mesh failed";
        return out;
    }
    if (r.pmesh->npolys == 0) return out;
    // Vertex indices are 16 bits wide and 0xffff marks an unused one, so the vertex count must
    // stay below it.
    if (r.pmesh->npolys > kNavMaxPolysPerTile || r.pmesh->nverts >= 0xffff) {
        out.error = fmt::format("{} polygons in one tile (at most {}): use a smaller tileSize",
                                r.pmesh->npolys, kNavMaxPolysPerTile);
        return out;
    }
    // Recast id a + 1 becomes area a with the flag bit of a, so query filters select areas by mask.
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        // Id 3 becomes area 2 with flag 4. The clamp keeps id 0 from going negative.
        const int area = std::max(0, r.pmesh->areas[i] - 1);
        r.pmesh->areas[i] = static_cast<unsigned char>(area);
        r.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params;
    // Fields not set below, such as those for off-mesh connections, stay zero, which means none.
    std::memset(&params, 0, sizeof(params));
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = st.agentHeight;
    params.walkableRadius = st.agentRadius;
    params.walkableClimb = st.agentClimb;
    params.tileX = job.x;
    // Detour calls the second grid axis y; here it is world z.
    params.tileY = job.z;
    params.tileLayer = 0;
    // Taken from the polygon mesh rather than cfg, because Recast has already removed the border
    // from these bounds.
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.error = "packing the tile failed";
        return out;
    }
    // Detour allocated the buffer, so it is copied into the vector and released with dtFree, not
    // delete.
    out.blob.assign(data, data + size);
    dtFree(data);
    out.polygons = r.pmesh->npolys;
    return out;
}

// Every test is written as a condition that must hold, so a NaN in a tested float fails it. The
// lower limits on the cell sizes also protect the divisions by them in the build.
bool SettingsValid(const NavMeshBuildSettings& s) {
    return s.cellSize > 0.01f && s.cellHeight > 0.01f && s.agentHeight > 0 && s.agentRadius >= 0 &&
           s.agentClimb >= 0 && s.tileSize >= 16 && s.tileSize <= 1024 && s.agentSlope > 0 &&
           s.agentSlope < 90;
}

}  // namespace

// [SECTION] NavMeshBuilder ---------------------------------------------------------------------------------

NavMeshData NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                             const std::vector<NavMeshBuildSource>& sources) {
    if (!SettingsValid(settings)) {
        Debug::LogError(
            "NavMesh build: bad settings (cellSize {}, cellHeight {}, tileSize {}, agentHeight {}, slope {})",
            settings.cellSize, settings.cellHeight, settings.tileSize, settings.agentHeight,
            settings.agentSlope);
        return {};
    }
    int badAreas = 0;
    Soup soup = MakeSoup(sources, settings.agentSlope, badAreas);
    if (badAreas > 0)
        Debug::LogError("NavMesh build: {} source(s) with an area outside 0..{} left out", badAreas,
                        NavMesh::kMaxAreas - 1);
    auto tiles = std::make_shared<NavMeshData::Tiles>();
    // Set before the early returns below, so even a result without tiles knows its tile and cell
    // sizes.
    tiles->tileWorldSize = settings.tileSize * settings.cellSize;
    tiles->cellSize = settings.cellSize;
    tiles->cellHeight = settings.cellHeight;
    if (soup.triCount() == 0) return NavMeshData(tiles);

    // Bucket triangles into the tiles their bounds (grown by the tile border) touch.
    const float tw = tiles->tileWorldSize;
    // Must not be smaller than the border in BuildTile, or tiles would miss triangles in their
    // margin. Without the small subtraction used there it can only come out equal or one cell
    // larger.
    const float border = (std::ceil(settings.agentRadius / settings.cellSize) + 3) * settings.cellSize;
    // Floor, not a plain cast, so that -0.5 falls in tile -1 instead of tile 0.
    const int tx0 = static_cast<int>(std::floor((soup.bmin[0] - border) / tw));
    const int tz0 = static_cast<int>(std::floor((soup.bmin[2] - border) / tw));
    const int tx1 = static_cast<int>(std::floor((soup.bmax[0] + border) / tw));
    const int tz1 = static_cast<int>(std::floor((soup.bmax[2] + border) / tw));
    // 64-bit, so the product of two large spans doesn't wrap before it is compared with the limit.
    const long long gw = tx1 - tx0 + 1, gh = tz1 - tz0 + 1;
    if (gw * gh > kNavMaxTiles) {
        Debug::LogError(
            "NavMesh build: the sources span {}x{} tiles (at most {}): raise tileSize or cellSize", gw, gh,
            kNavMaxTiles);
        return NavMeshData(tiles);
    }
    // Row by row: tile (x, z) sits at (z - tz0) * gw + (x - tx0).
    std::vector<TileJob> grid(static_cast<size_t>(gw * gh));
    for (long long j = 0; j < gh; ++j)
        for (long long i = 0; i < gw; ++i) {
            grid[j * gw + i].x = tx0 + static_cast<int>(i);
            grid[j * gw + i].z = tz0 + static_cast<int>(j);
        }
    // With tiles of 16 and a border of 1.25, a triangle from x = 15 to 15.5 widens to 13.75 to
    // 16.75 and goes into tiles 0 and 1. Clamping keeps the grid index in range.
    for (int t = 0; t < soup.triCount(); ++t) {
        const float* mm = &soup.triMinMax[t * 4];
        const int ax = std::max(tx0, static_cast<int>(std::floor((mm[0] - border) / tw)));
        const int az = std::max(tz0, static_cast<int>(std::floor((mm[1] - border) / tw)));
        const int bx = std::min(tx1, static_cast<int>(std::floor((mm[2] + border) / tw)));
        const int bz = std::min(tz1, static_cast<int>(std::floor((mm[3] + border) / tw)));
        for (int z = az; z <= bz; ++z)
            for (int x = ax; x <= bx; ++x) grid[(z - tz0) * gw + (x - tx0)].tris.push_back(t);
    }
    // Volumes are handed out by the same rule and in index order, so each tile's list stays sorted
    // by top height.
    for (int v = 0; v < static_cast<int>(soup.volumes.size()); ++v) {
        const Volume& vol = soup.volumes[v];
        const int ax = std::max(tx0, static_cast<int>(std::floor((vol.minX - border) / tw)));
        const int az = std::max(tz0, static_cast<int>(std::floor((vol.minZ - border) / tw)));
        const int bx = std::min(tx1, static_cast<int>(std::floor((vol.maxX + border) / tw)));
        const int bz = std::min(tz1, static_cast<int>(std::floor((vol.maxZ + border) / tw)));
        for (int z = az; z <= bz; ++z)
            for (int x = ax; x <= bx; ++x) grid[(z - tz0) * gw + (x - tx0)].volumes.push_back(v);
    }
    std::vector<int> jobs;
    // A tile touched only by volumes gets no job, since volumes merely re-mark ground that
    // triangles have made.
    for (size_t i = 0; i < grid.size(); ++i)
        if (!grid[i].tris.empty()) jobs.push_back(static_cast<int>(i));

    // Sized up front, so each worker writes its own element without a lock and nothing moves in
    // memory meanwhile.
    std::vector<TileResult> results(jobs.size());
    std::atomic<size_t> next{0};
    // Each worker has its own context and scratch vectors, reused from tile to tile. Everything
    // else is captured by reference, which holds because the pool is joined before this function
    // goes on. The false turns off Recast's logging and timers.
    auto worker = [&] {
        rcContext ctx(false);
        std::vector<int> triScratch;
        std::vector<unsigned char> areaScratch;
        // The counter hands out each index once; a worker stops when it draws one past the end.
        // Slow tiles therefore don't hold up the rest of the queue.
        for (size_t k; (k = next.fetch_add(1)) < jobs.size();)
            results[k] = BuildTile(soup, grid[jobs[k]], settings, ctx, triScratch, areaScratch);
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    unsigned threads = settings.buildThreads > 0 ? static_cast<unsigned>(settings.buildThreads)
                                                 : std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
    // With a single thread the work runs on the calling thread.
    if (threads <= 1) {
        worker();
    } else {
        std::vector<std::thread> pool;
        for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
        for (auto& th : pool) th.join();
    }

    bool firstBounds = true;
    // Runs after the workers are done, in job order, so tiles and error messages come out the same
    // for any thread count. A failed tile leaves a hole and the others are kept.
    for (size_t k = 0; k < jobs.size(); ++k) {
        TileResult& r = results[k];
        const TileJob& job = grid[jobs[k]];
        if (!r.error.empty()) {
            Debug::LogError("NavMesh build: tile ({}, {}): {}", job.x, job.z, r.error);
            continue;
        }
        if (r.blob.empty()) continue;
        // A Detour tile begins with its header, so the bounds can be read straight from the blob.
        const auto* header = reinterpret_cast<const dtMeshHeader*>(r.blob.data());
        const Vector3 lo(header->bmin[0], header->bmin[1], header->bmin[2]);
        const Vector3 hi(header->bmax[0], header->bmax[1], header->bmax[2]);
        // The first tile sets the bounds outright; growing the default ones would pull in whatever
        // they start with.
        if (firstBounds) {
            tiles->bounds = Bounds::FromMinMax(lo, hi);
            firstBounds = false;
        } else {
            tiles->bounds.Encapsulate(lo);
            tiles->bounds.Encapsulate(hi);
        }
        tiles->polygonCount += r.polygons;
        // The blob is moved, not copied, so it must be the last use of the result.
        tiles->tiles.push_back({job.x, job.z, r.polygons, std::move(r.blob)});
    }
    return NavMeshData(tiles);
}

namespace {

// The area a source ends up with after the modifiers on its object and parents (nearest wins); false when a
// modifier leaves it out.
bool ResolveArea(const NavMeshSourceTag& tag, int& area) {
    area = tag.area;
    // An override doesn't end the walk, because a modifier further up can still leave the source
    // out. With area 3 on the object and 5 on its parent the result is 3, unless either has
    // ignoreFromBuild set.
    bool overridden = false;
    for (GameObject* g = tag.gameObject(); g; g = g->parent()) {
        for (NavMeshModifier* m : g->GetComponents<NavMeshModifier>()) {
            // A disabled modifier neither excludes nor overrides.
            if (!m->enabled()) continue;
            if (m->ignoreFromBuild) return false;
            if (m->overrideArea && !overridden) {
                area = m->area;
                overridden = true;
            }
        }
    }
    return true;
}

}  // namespace

// Gathers one source for each enabled tag on active objects. The build itself works from this list
// alone and doesn't look at scene objects.
std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources() {
    std::vector<NavMeshBuildSource> out;
    GameObject::ForEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy()) return true;
        for (NavMeshSourceTag* tag : g.GetComponents<NavMeshSourceTag>()) {
            if (!tag->enabled()) continue;
            NavMeshBuildSource src;
            if (!ResolveArea(*tag, src.area)) continue;
            tag->AppendWorldTriangles(src.vertices, src.indices);
            // Only boxes get their inside carved out; other shapes add just their surface
            // triangles.
            src.convexSolid = tag->shape == NavMeshSourceShape::Box;
            // Tags that yield no triangles are dropped here.
            if (!src.indices.empty()) out.push_back(std::move(src));
        }
        return true;
    });
    return out;
}

}  // namespace engine
