// NavMesh: the static query and build API over the navigation subsystem, and the area names.
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <cmath>
#include <set>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/nav/nav_mesh_builder.h"
#include "navigation_system.h"

namespace engine {

namespace {

// Answers navigation questions by passing them to the NavigationSystem and its Detour query
// object, and turns the results into engine types. Queries reset their output first, return false
// when there is no system or no tiles, and build a filter from the area mask before searching.
// Path and ray queries first snap their start to a polygon and work from that point on. Area names
// are plain table positions, so "Road" is area 4.
const char* const kAreaNames[] = {"Walkable", "Not Walkable", "Jump", "Pedestrian", "Road"};
// Has to match the number of names above, because both name lookups use it as their bound.
constexpr int kNamedAreas = 5;

// Start and end of CalculatePath snap to the mesh within this box (half sizes, metres).
constexpr float kPathExtents[3] = {2.0f, 4.0f, 2.0f};
// These limits size the per-thread result buffers and are also passed to Detour as the most it may
// write.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 2048;

Vector3 ToVec(const float* v) { return Vector3(v[0], v[1], v[2]); }

// Sets the state for "nothing found": infinite position and distance, no area bits. Queries call
// it first, so an early return leaves no values from an earlier hit.
void Miss(NavMeshHit& hit) {
    hit.position = Vector3(Mathf::Infinity);
    hit.normal = Vector3(0.0f);
    hit.distance = Mathf::Infinity;
    hit.mask = 0;
    hit.hit = false;
}

// Nearest point over every polygon in the query box, by straight-line distance.
class NearestCollector : public dtPolyQuery {
public:
    NearestCollector(const dtNavMeshQuery& q, const float* center) : query_(q) { dtVcopy(center_, center); }
    // Detour may hand over the polygons in several batches, so the best one so far is kept in
    // members between calls. Of two equally near polygons the first one stays.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            // A polygon whose closest point cannot be computed is skipped and does not end the
            // search.
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, &over))) continue;
            const float d = dtVdistSqr(center_, closest);
            if (d < bestDistSqr) {
                bestDistSqr = d;
                bestRef = refs[i];
                bestArea = polys[i]->getArea();
                dtVcopy(best, closest);
            }
        }
    }
    float best[3] = {0, 0, 0};
    float bestDistSqr = Mathf::Infinity;
    // 0 is Detour's null reference, so it still being 0 after the query means that no polygon was
    // found.
    dtPolyRef bestRef = 0;
    int bestArea = 0;

private:
    const dtNavMeshQuery& query_;
    float center_[3];
};

}  // namespace

// Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7; a path with fewer than two corners has
// length 0.
float NavMeshPath::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += Distance(corners[i - 1], corners[i]);
    return total;
}

// Asks the system on each call instead of keeping a flag, so a copied handle is judged by its id
// as well.
bool NavMeshDataInstance::valid() const {
    NavigationSystem* sys = NavigationSystem::Find();
    return id != 0 && sys && sys->IsLive(id);
}

int NavMesh::GetAreaFromName(const std::string& name) {
    for (int i = 0; i < kNamedAreas; ++i)
        if (name == kAreaNames[i]) return i;
    // Remembers unknown names so that a lookup repeated every frame logs one error, while -1 is
    // returned each time.
    static std::set<std::string> reported;
    if (reported.insert(name).second) Debug::LogError("NavMesh::GetAreaFromName: no area named '{}'", name);
    return -1;
}

std::string NavMesh::GetAreaName(int area) { return area >= 0 && area < kNamedAreas ? kAreaNames[area] : ""; }

void NavMesh::SetAreaCost(int area, float cost) { NavigationSystem::Get().SetAreaCost(area, cost); }

float NavMesh::GetAreaCost(int area) {
    // The check protects the array access below; areas outside the range report a cost of 1.
    if (area < 0 || area >= kMaxAreas) return 1.0f;
    return NavigationSystem::Get().areaCost[area];
}

NavMeshBuildSettings& NavMesh::settings() { return NavigationSystem::Get().settings; }

int NavMesh::Build() { return NavigationSystem::Get().BuildScene(); }

double NavMesh::lastBuildSeconds() {
    NavigationSystem* sys = NavigationSystem::Find();
    return sys ? sys->lastBuildSeconds : 0.0;
}

NavMeshDataInstance NavMesh::AddNavMeshData(const NavMeshData& data) {
    return NavigationSystem::Get().Add(data);
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance& instance) {
    if (NavigationSystem* sys = NavigationSystem::Find()) sys->Remove(instance.id);
    // Cleared only after Remove has used the id; from then on valid() is false for this handle.
    // Copies keep their id.
    instance.id = 0;
}

void NavMesh::RemoveAllNavMeshData() {
    if (NavigationSystem* sys = NavigationSystem::Find()) sys->RemoveAll();
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    Miss(hit);
    NavigationSystem* sys = NavigationSystem::Find();
    // Written as !(maxDistance >= 0) so that NaN is refused along with negative values. The sum is
    // finite only if no coordinate is NaN or infinite.
    if (!sys || !sys->hasTiles() || !(maxDistance >= 0.0f) || !std::isfinite(point.x + point.y + point.z))
        return false;
    dtQueryFilter filter;
    sys->MakeFilter(areaMask, filter);
    const float center[3] = {point.x, point.y, point.z};
    // Capped so that an infinite maxDistance still gives Detour a finite box.
    const float r = std::min(maxDistance, 1e5f);
    const float extents[3] = {r, r, r};
    NearestCollector nearest(*sys->query(), center);
    sys->query()->queryPolygons(center, extents, &filter, &nearest);
    // The box reaches further at its corners than maxDistance does. With a limit of 2, a point
    // offset by (2, 0, 2) lies in the box, but its squared distance 8 exceeds 4 and it is refused.
    if (!nearest.bestRef || nearest.bestDistSqr > maxDistance * maxDistance) return false;
    hit.position = ToVec(nearest.best);
    // The normal is plain up, not the slope of the polygon found.
    hit.normal = kVec3Up;
    hit.distance = std::sqrt(nearest.bestDistSqr);
    // One bit per area: a point on area 4 gives 16.
    hit.mask = 1 << nearest.bestArea;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavigationSystem* sys = NavigationSystem::Find();
    if (!sys || !sys->hasTiles()) return false;
    dtNavMeshQuery* q = sys->query();
    dtQueryFilter filter;
    sys->MakeFilter(areaMask, filter);
    float startPos[3], endPos[3];
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    const dtPolyRef startRef = sys->NearestPoly(a, kPathExtents, filter, startPos);
    const dtPolyRef endRef = sys->NearestPoly(b, kPathExtents, filter, endPos);
    if (!startRef || !endRef) return false;
    // Allocated once per thread and overwritten by each call, which spares an allocation per path
    // and keeps threads apart.
    static thread_local std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    const dtStatus st =
        q->findPath(startRef, endRef, startPos, endPos, &filter, polys.data(), &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // findPath also succeeds when the goal cannot be reached and then ends at the nearest polygon
    // it found, so the last polygon tells the two cases apart.
    const bool partial = polys[npolys - 1] != endRef;
    if (partial) {
        // End at the reachable point closest to the goal.
        float closest[3];
        if (dtStatusSucceed(q->closestPointOnPoly(polys[npolys - 1], endPos, closest, nullptr)))
            dtVcopy(endPos, closest);
    }
    // Each corner takes three floats, so corner 2 starts at index 6.
    static thread_local std::vector<float> straight(kMaxCorners * 3);
    int ncorners = 0;
    q->findStraightPath(startPos, endPos, polys.data(), npolys, straight.data(), nullptr, nullptr, &ncorners,
                        kMaxCorners);
    path.corners.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(ToVec(&straight[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Returns true when something blocks the line. False covers both a clear line and a query that
// could not run; in the second case hit.distance stays infinite.
bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    Miss(hit);
    NavigationSystem* sys = NavigationSystem::Find();
    if (!sys || !sys->hasTiles()) return false;
    dtNavMeshQuery* q = sys->query();
    dtQueryFilter filter;
    sys->MakeFilter(areaMask, filter);
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    float startPos[3];
    const dtPolyRef startRef = sys->NearestPoly(a, kPathExtents, filter, startPos);
    if (!startRef) return false;  // a start off the mesh stops at once, as a miss of the mesh
    float t = 0.0f, normal[3] = {0, 0, 0};
    static thread_local std::vector<dtPolyRef> visited(kMaxPathPolys);
    int nvisited = 0;
    if (dtStatusFailed(
            q->raycast(startRef, startPos, b, &filter, &t, normal, visited.data(), &nvisited, kMaxPathPolys)))
        return false;
    // Detour gives t as a fraction of the way and a huge value when the end was reached. From x =
    // 0 to x = 10, t = 0.4 means blocked at x = 4.
    const bool blocked = t <= 1.0f;
    float endPos[3];
    // A clear line uses 1, because interpolating with the huge t would land far beyond the goal.
    dtVlerp(endPos, startPos, b, blocked ? t : 1.0f);
    // Put the end point on the surface of the last polygon walked.
    if (nvisited > 0) {
        float h = endPos[1];
        // The walk ignores height, so the interpolated y can lie above or below the ground; it is
        // kept only if the polygon gives no height.
        if (dtStatusSucceed(q->getPolyHeight(visited[nvisited - 1], endPos, &h))) endPos[1] = h;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusSucceed(sys->mesh()->getTileAndPolyByRef(visited[nvisited - 1], &tile, &poly)))
            hit.mask = 1 << poly->getArea();
    }
    hit.position = ToVec(endPos);
    hit.normal = blocked ? ToVec(normal) : Vector3(0.0f);
    // Measured from the snapped start, which may differ from the point passed in.
    hit.distance = Distance(ToVec(startPos), hit.position);
    hit.hit = blocked;
    return blocked;
}

int NavMesh::polygonCount() {
    NavigationSystem* sys = NavigationSystem::Find();
    return sys ? sys->polygonCount() : 0;
}

int NavMesh::tileCount() {
    NavigationSystem* sys = NavigationSystem::Find();
    return sys ? sys->tileCount() : 0;
}

REFLECT_DEFINE(NavMeshHit)
REFLECT_DEFINE(NavMeshBuildSettings)
REFLECT_DEFINE(NavMeshPath)

}  // namespace engine
