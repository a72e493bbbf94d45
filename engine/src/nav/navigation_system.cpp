// NavigationSystem: live Detour mesh, added data instances, area costs and the shared crowd.
//
// [SECTION] Life             install, find, scene hooks
// [SECTION] Mesh             creating the Detour mesh, adding and removing data, the scene build
// [SECTION] Areas            costs and query filters
// [SECTION] Crowd            joining, placing, targets, the per-frame step
#include "navigation_system.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/nav/nav_mesh_agent.h"
#include "nav_mesh_tiles.h"

namespace engine {

namespace {

// Set by the constructor and cleared by the destructor, so Find() and Get() reach the newest
// NavigationSystem without asking the engine for it.
NavigationSystem* g_current = nullptr;

// The crowd never starts smaller than this. Place doubles it when it is full, so 1024 becomes
// 2048, then 4096.
constexpr int kInitialCrowdCapacity = 1024;
constexpr float kMaxAgentRadius = 1.5f;  // crowd grid cell and placement search size
constexpr int kMaxLayersPerTile = 32;    // Detour looks at no more tiles per grid cell than this
// Detour indexes search nodes with 16 bits, so a larger pool makes the query's init fail.
constexpr int kQueryNodes = 65535;
constexpr float kTeleportDistance = 2.0f;  // a transform moved farther than this warps its agent
// Floor for the arrival test in ReadBack, so an agent with a stopping distance of 0 can still
// arrive.
constexpr float kArriveEpsilon = 0.05f;

}  // namespace

// [SECTION] Life -------------------------------------------------------------------------------------------

NavigationSystem::NavigationSystem() {
    // Cost 1 is neutral: path cost equals distance. With area 2 at 2.0, ten metres through it
    // weigh as much as twenty elsewhere.
    for (float& c : areaCost) c = 1.0f;
    areaCost[2] = 2.0f;  // "Jump"
    g_current = this;
}

// The agents outlive this object's crowd, so their slots are reset first. The crowd and the query
// both point into the mesh, so the mesh is freed last. Freeing it also frees the tile blobs, which
// were added with DT_TILE_FREE_DATA.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    // Only clears the pointer if it is still ours; a system constructed later keeps its
    // registration.
    if (g_current == this) g_current = nullptr;
}

NavigationSystem* NavigationSystem::Find() { return Engine::Exists() ? g_current : nullptr; }

// Installing constructs a NavigationSystem, whose constructor sets g_current, so the dereference
// below relies on that side effect.
NavigationSystem& NavigationSystem::Get() {
    if (!Find()) InstallNavigation(Engine::Current());
    return *g_current;
}

void InstallNavigation(Engine& engine) {
    if (engine.GetSubsystem<NavigationSystem>()) return;
    engine.AddSubsystem(std::make_unique<NavigationSystem>());
}

// Only the scene's own instance is removed. Data added through Add stays live across scene loads
// until it is removed by id or by RemoveAll.
void NavigationSystem::OnSceneUnloading(Scene&) {
    // The old scene's mesh goes with it, so nothing woken during the load queries stale polygons.
    if (sceneInstance_) {
        Remove(sceneInstance_);
        sceneInstance_ = 0;
    }
}

void NavigationSystem::OnSceneLoaded(Scene&) { BuildScene(); }

// [SECTION] Mesh -------------------------------------------------------------------------------------------

void NavigationSystem::CreateMesh(float tileWorldSize) {
    // With the slots cleared and the crowd gone, CrowdAgent returns null for every agent, so
    // CreateCrowd at the end takes their positions from the transforms.
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    // All tile references die with the old mesh. Add gets here only when there is no mesh or no
    // live tile, so no loaded data is lost.
    instances_.clear();
    sceneInstance_ = 0;

    mesh_ = dtAllocNavMesh();
    dtNavMeshParams params;
    // Zeroing also puts the mesh origin at the world origin, which the tile coordinates in
    // NavMeshData::Tiles assume.
    std::memset(&params, 0, sizeof(params));
    params.tileWidth = tileWorldSize;
    params.tileHeight = tileWorldSize;
    params.maxTiles = kNavMaxTiles;
    params.maxPolys = kNavMaxPolysPerTile;
    meshTileWorldSize_ = tileWorldSize;
    if (dtStatusFailed(mesh_->init(&params))) Debug::LogError("NavMesh: creating the navigation mesh failed");
    query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes)))
        Debug::LogError("NavMesh: creating the query failed");
    // Keeps a capacity the crowd has already grown to. The mesh is still empty here, so agents get
    // slots but no polygon; AfterMeshChange places them again once Add has put tiles in.
    CreateCrowd(std::max(crowdCapacity_, kInitialCrowdCapacity));
}

// Builds the new data in full before touching the live mesh. The old instance must go before Add:
// left in place, its tiles would push the new ones onto a second layer, or make Add refuse data
// with another tile size. The result counts the polygons that were built, and lastBuildSeconds
// covers both the build and the swap.
int NavigationSystem::BuildScene() {
    const auto start = std::chrono::steady_clock::now();
    NavMeshData data = NavMeshBuilder::BuildNavMeshData(settings, NavMeshBuilder::CollectSources());
    if (sceneInstance_) {
        Remove(sceneInstance_);
        sceneInstance_ = 0;
    }
    sceneInstance_ = Add(data).id;
    lastBuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return data.polygonCount();
}

// Puts a copy of each tile into the live mesh and records the references under a new id. The
// caller may drop `data` afterwards. A tile that does not fit is logged and skipped, and the rest
// still go in under the same id.
NavMeshDataInstance NavigationSystem::Add(const NavMeshData& data) {
    const float tw = data.tileWorldSize();
    if (!data.tiles() || tw <= 0.0f) {
        Debug::LogError("NavMesh::AddNavMeshData: the data was never built");
        return {};
    }
    // Detour fixes the tile size when the mesh is created. An empty mesh can be recreated at a new
    // size, but one with live tiles cannot, so a mismatch then is an error: 32 m tiles are refused
    // while 16 m tiles are loaded.
    if (!mesh_ || (tileCount() == 0 && std::fabs(meshTileWorldSize_ - tw) > 1e-4f)) CreateMesh(tw);
    if (std::fabs(meshTileWorldSize_ - tw) > 1e-4f) {
        Debug::LogError("NavMesh::AddNavMeshData: tiles of {} m do not fit the live mesh of {} m tiles", tw,
                        meshTileWorldSize_);
        return {};
    }
    Instance inst;
    for (const NavMeshData::Tiles::Tile& t : data.tiles()->tiles) {
        // Data sets may overlap in the grid, and Detour refuses a second tile with the same x, z
        // and layer. The first free layer is taken: if the scene holds layer 0 at (3, 5), added
        // data there gets layer 1. The number is then written into the copied header, which
        // addTile reads.
        int layer = 0;
        while (layer < kMaxLayersPerTile && mesh_->getTileAt(t.x, t.z, layer)) ++layer;
        if (layer == kMaxLayersPerTile) {
            Debug::LogError("NavMesh::AddNavMeshData: more than {} pieces of data overlap tile ({}, {})",
                            kMaxLayersPerTile, t.x, t.z);
            continue;
        }
        // Detour writes its links into the tile blob, so every added instance gets its own copy.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.blob.size()), DT_ALLOC_PERM));
        std::memcpy(copy, t.blob.data(), t.blob.size());
        reinterpret_cast<dtMeshHeader*>(copy)->layer = layer;
        dtTileRef ref = 0;
        // DT_TILE_FREE_DATA hands the copy to the mesh only on success, so a failed add has to
        // free it here.
        if (dtStatusFailed(
                mesh_->addTile(copy, static_cast<int>(t.blob.size()), DT_TILE_FREE_DATA, 0, &ref))) {
            dtFree(copy);
            Debug::LogError("NavMesh::AddNavMeshData: tile ({}, {}) could not be added (mesh full?)", t.x,
                            t.z);
            continue;
        }
        inst.tiles.push_back(ref);
        inst.polygons += t.polygons;
    }
    // Ids start at 1 and are not reused, so a stale id finds nothing in Remove or IsLive, and 0
    // can stand for no instance.
    const int id = nextInstanceId_++;
    instances_[id] = std::move(inst);
    // Has to follow the store into instances_, because hasTiles() counts the tiles recorded there;
    // called earlier, the first data added would look like an empty mesh and no agent would be
    // placed.
    AfterMeshChange();
    return NavMeshDataInstance{id};
}

void NavigationSystem::Remove(int instanceId) {
    auto it = instances_.find(instanceId);
    if (it == instances_.end()) return;
    // The null outputs are fine because the mesh owns the blobs and frees them itself.
    for (dtTileRef ref : it->second.tiles) mesh_->removeTile(ref, nullptr, nullptr);
    instances_.erase(it);
    if (instanceId == sceneInstance_) sceneInstance_ = 0;
    AfterMeshChange();
}

void NavigationSystem::RemoveAll() {
    // Remove erases from instances_, which would invalidate an iterator running over it, so the
    // ids are gathered first.
    std::vector<int> ids;
    for (auto& [id, inst] : instances_) ids.push_back(id);
    for (int id : ids) Remove(id);
}

int NavigationSystem::polygonCount() const {
    int n = 0;
    for (auto& [id, inst] : instances_) n += inst.polygons;
    return n;
}

int NavigationSystem::tileCount() const {
    int n = 0;
    for (auto& [id, inst] : instances_) n += static_cast<int>(inst.tiles.size());
    return n;
}

// [SECTION] Areas ------------------------------------------------------------------------------------------

void NavigationSystem::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= NavMesh::kMaxAreas) {
        Debug::LogError("NavMesh::SetAreaCost: no area {} (areas are 0..{})", area, NavMesh::kMaxAreas - 1);
        return;
    }
    // NaN and infinity become 1, and so does anything below 1. Detour's search estimates the
    // remaining cost from plain distance, so cheaper areas would make that estimate too high and
    // the paths poor.
    areaCost[area] = std::max(1.0f, std::isfinite(cost) ? cost : 1.0f);
    // The crowd's filters hold their own copies of the costs, so a change reaches the agents only
    // through this call.
    RefreshFilters();
}

void NavigationSystem::MakeFilter(int areaMask, dtQueryFilter& filter) const {
    // Detour polygon flags are 16 bits wide. A polygon passes if it shares at least one bit with
    // the mask, so a mask of -1 becomes 0xffff and admits any flagged polygon.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int a = 0; a < NavMesh::kMaxAreas; ++a) filter.setAreaCost(a, areaCost[a]);
}

// Returns 0 without a query, on failure and when nothing lies in the box. Read `nearest` only when
// the result is not 0.
dtPolyRef NavigationSystem::NearestPoly(const float* pos, const float* extents, const dtQueryFilter& filter,
                                        float* nearest) {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(pos, extents, &filter, &ref, nearest))) return 0;
    return ref;
}

// Agents with equal masks share one of the crowd's limited filter slots. Slots are never given
// back, and a slot number stays valid when the crowd is recreated because filterMasks_ survives
// it. Example: mask -1 is reduced to 0xffff and finds slot 0. When the slots run out, slot 0 is
// returned and the error is logged once.
int NavigationSystem::FilterSlot(int areaMask) {
    const int mask = static_cast<int>(static_cast<unsigned>(areaMask) & 0xffffu);
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == mask) return static_cast<int>(i);
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        if (!filterOverflowLogged_)
            Debug::LogError("NavMeshAgent: more than {} different area masks in use; mask {} walks all areas",
                            DT_CROWD_MAX_QUERY_FILTER_TYPE, areaMask);
        filterOverflowLogged_ = true;
        return 0;
    }
    filterMasks_.push_back(mask);
    if (crowd_) MakeFilter(mask, *crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1)));
    return static_cast<int>(filterMasks_.size() - 1);
}

void NavigationSystem::RefreshFilters() {
    if (!crowd_) return;
    // Runs when the first crowd is created, before any Place calls FilterSlot, which is what
    // guarantees that slot 0 is the all-areas fallback.
    if (filterMasks_.empty()) filterMasks_.push_back(0xffff);  // slot 0: every area
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        MakeFilter(filterMasks_[i], *crowd_->getEditableFilter(static_cast<int>(i)));
}

// [SECTION] Crowd ------------------------------------------------------------------------------------------

namespace {

dtCrowdAgentParams MakeParams(const NavMeshAgent& a, int filterSlot, float maxSpeed) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, maxSpeed);
    // Both ranges scale with the radius: 0.5 m gives a 6 m neighbour search and a 15 m path
    // shortcut range.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int quality = static_cast<int>(a.obstacleAvoidanceType);
    // Quality 0 leaves avoidance and separation off. Qualities 1 to 4 map to the presets 0 to 3
    // that CreateCrowd fills in; higher values are capped at 4.
    if (quality > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(quality, 4) - 1);
        p.separationWeight = 2.0f;
    }
    p.queryFilterType = static_cast<unsigned char>(filterSlot);
    return p;
}

Vector3 ToVec(const float* v) { return Vector3(v[0], v[1], v[2]); }

}  // namespace

void NavigationSystem::CreateCrowd(int capacity) {
    // Where every agent stands now, so a new crowd puts them back in place.
    std::vector<Vector3> where(agents_.size());
    // The positions are copied out before the old crowd is freed, since npos lives inside it.
    // Agents without a slot use their transform, lowered by baseOffset to the ground point.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* a = agents_[i];
        const dtCrowdAgent* ca = CrowdAgent(*a);
        where[i] = ca ? ToVec(ca->npos) : a->transform()->position() - Vector3(0.0f, a->baseOffset, 0.0f);
        a->slot_ = -1;
    }
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    crowdCapacity_ = capacity;
    bySlot_.assign(static_cast<size_t>(capacity), nullptr);
    if (!crowd_->init(capacity, kMaxAgentRadius, mesh_)) {
        Debug::LogError("NavMeshAgent: creating a crowd of {} agents failed", capacity);
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Avoidance qualities: low, medium, good, high (more velocity samples each).
    dtObstacleAvoidanceParams ap;
    // Starts from Detour's defaults, so the fields not set in the loop keep their usual values.
    std::memcpy(&ap, crowd_->getObstacleAvoidanceParams(0), sizeof(ap));
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int q = 0; q < 4; ++q) {
        ap.velBias = 0.5f;
        ap.adaptiveDivs = divs[q];
        ap.adaptiveRings = rings[q];
        ap.adaptiveDepth = depth[q];
        crowd_->setObstacleAvoidanceParams(q, &ap);
    }
    // A new crowd has default filters, and addAgent already uses the agent's filter to find its
    // polygon, so they must be set before the Place calls below.
    RefreshFilters();
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* a = agents_[i];
        // A fresh slot has no target, so agents still on their way have to ask for theirs again.
        if (Place(*a, where[i]) && a->hasDestination_ && !a->arrived_) RequestTarget(*a);
    }
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent& agent) const {
    if (!crowd_ || agent.slot_ < 0) return nullptr;
    return crowd_->getAgent(agent.slot_);
}

dtCrowdAgent* NavigationSystem::EditableCrowdAgent(const NavMeshAgent& agent) {
    if (!crowd_ || agent.slot_ < 0) return nullptr;
    return crowd_->getEditableAgent(agent.slot_);
}

// Joining twice has no effect. Without a crowd the agent just waits in agents_ until CreateCrowd
// places it. The warning is kept for when tiles exist, because missing the mesh is expected before
// any are loaded.
void NavigationSystem::Join(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.written_ = false;
    if (!crowd_) return;
    const Vector3 at = agent.transform()->position() - Vector3(0.0f, agent.baseOffset, 0.0f);
    if (!Place(agent, at) && hasTiles())
        Debug::LogWarning("NavMeshAgent on '{}': not close enough to the navigation mesh at ({}, {}, {})",
                          agent.name(), at.x, at.y, at.z);
}

// agents_ and bySlot_ hold raw pointers, so this must run before the agent is destroyed. It also
// accepts an agent that never joined.
void NavigationSystem::Leave(NavMeshAgent& agent) {
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it != agents_.end()) agents_.erase(it);
    if (crowd_ && agent.slot_ >= 0) {
        crowd_->removeAgent(agent.slot_);
        bySlot_[agent.slot_] = nullptr;
    }
    agent.slot_ = -1;
}

// Gives the agent a new slot at `position`, which drops its corridor and its move target; callers
// follow up with RequestTarget where needed. False can still leave it holding a slot, in an
// invalid state, when no polygon is near; AfterMeshChange tries such agents again.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& position) {
    if (!crowd_) return false;
    if (agent.slot_ >= 0) {
        crowd_->removeAgent(agent.slot_);
        bySlot_[agent.slot_] = nullptr;
        agent.slot_ = -1;
    }
    agent.filterMask_ = agent.areaMask;
    agent.filterSlot_ = FilterSlot(agent.areaMask);
    const dtCrowdAgentParams params = MakeParams(agent, agent.filterSlot_, agent.speed);
    const float pos[3] = {position.x, position.y, position.z};
    int idx = crowd_->addAgent(pos, &params);
    if (idx < 0) {
        // Full: a crowd twice the size takes every agent again, then this one where it was asked to go.
        CreateCrowd(crowdCapacity_ * 2);
        // CreateCrowd may already have placed this agent, but at its transform, since its slot was
        // empty by then. Placing it again moves it to the requested point.
        return crowd_ && Place(agent, position);
    }
    agent.slot_ = idx;
    bySlot_[idx] = &agent;
    // Stops AfterUpdate from comparing the transform with a position written before this
    // placement.
    agent.written_ = false;
    return crowd_->getAgent(idx)->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavigationSystem::RequestTarget(NavMeshAgent& agent) {
    if (!crowd_ || agent.slot_ < 0) return;
    dtQueryFilter filter;
    // Built from the agent's own mask rather than taken from its slot, which may be the shared
    // fallback.
    MakeFilter(agent.areaMask, filter);
    const float target[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
    float nearest[3];
    const dtPolyRef ref = NearestPoly(target, kDestinationExtents, filter, nearest);
    // With no polygon within 5 m sideways and 25 m up or down, nothing is sent and the crowd keeps
    // whatever target it had.
    if (!ref) return;
    crowd_->requestMoveTarget(agent.slot_, ref, nearest);
}

// Walking agents keep their slot and corridor, which the crowd's own update checks against the
// changed mesh. Only agents without a slot or in the invalid state are placed again, and only if
// there are tiles to stand on.
void NavigationSystem::AfterMeshChange() {
    if (!crowd_) return;
    const bool any = hasTiles();
    for (NavMeshAgent* a : agents_) {
        const dtCrowdAgent* ca = CrowdAgent(*a);
        if (ca && ca->state != DT_CROWDAGENT_STATE_INVALID) continue;
        if (!any) continue;
        const Vector3 at =
            ca ? ToVec(ca->npos) : a->transform()->position() - Vector3(0.0f, a->baseOffset, 0.0f);
        if (Place(*a, at) && a->hasDestination_ && !a->arrived_) RequestTarget(*a);
    }
}

void NavigationSystem::SyncParams(NavMeshAgent& a, const dtCrowdAgent& ca) {
    if (a.areaMask != a.filterMask_) {
        a.filterMask_ = a.areaMask;
        a.filterSlot_ = FilterSlot(a.areaMask);
    }
    float maxSpeed = a.speed;
    // Zero speed halts the agent but leaves its crowd target alone, so it can carry on once the
    // flag is cleared.
    if (a.isStopped_) {
        maxSpeed = 0.0f;
    } else if (a.autoBraking && a.hasDestination_ && !a.arrived_ &&
               ca.targetState == DT_CROWDAGENT_TARGET_VALID && ca.ncorners > 0 &&
               (ca.cornerFlags[ca.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // Brake so the agent comes to rest at the stopping distance: v = sqrt(2 a d).
        const float d = std::max(0.0f, a.lastRemaining_ - a.stoppingDistance);
        // With acceleration 8 and 1 m left to the stopping distance, the cap is sqrt(2 * 8 * 1) =
        // 4 m/s; at 0 m it is 0. It applies only when the path's end is among the known corners,
        // since only then is the remaining length exact. ReadBack measures lastRemaining_ after
        // the crowd step, so the value is from an earlier frame.
        maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * std::max(0.1f, a.acceleration) * d));
    }
    const dtCrowdAgentParams params = MakeParams(a, a.filterSlot_, maxSpeed);
    crowd_->updateAgentParameters(a.slot_, &params);
}

void NavigationSystem::ReadBack(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ca = crowd_->getEditableAgent(a.slot_);
    if (ca->state == DT_CROWDAGENT_STATE_INVALID) return;
    const Vector3 pos = ToVec(ca->npos);
    Transform* t = a.transform();
    // The turn towards the way it moves, then one write of what changed.
    bool turn = false;
    Quaternion rotation = kQuatIdentity;
    if (a.updateRotation) {
        // Vertical speed is dropped so the agent stays upright on slopes. Below 0.1 m/s (0.01
        // squared) the heading is kept, because the direction of a nearly still agent is mostly
        // jitter.
        const Vector3 v(ca->vel[0], 0.0f, ca->vel[2]);
        if (SqrMagnitude(v) > 0.01f) {
            const Quaternion want = LookRotation(v, kVec3Up);
            rotation = RotateTowards(t->rotation(), want, std::max(0.0f, a.angularSpeed) * dt);
            turn = true;
        }
    }
    if (a.updatePosition) {
        const Vector3 p = pos + Vector3(0.0f, a.baseOffset, 0.0f);
        if (turn)
            t->SetPositionAndRotation(p, rotation);
        else
            t->SetPosition(p);
        // Read back from the transform instead of reusing p, so the next comparison in AfterUpdate
        // is with exactly what position() reports.
        a.lastWritten_ = t->position();
        a.written_ = true;
    } else if (turn) {
        t->SetRotation(rotation);
    }
    if (!a.hasDestination_ || a.arrived_ || ca->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // Distance along the known corners; past the last known corner, straight on to the destination.
    float remaining = 0.0f;
    // Sums the legs from corner to corner. With corners 3 m away and 4 m beyond that, the result
    // is 7 m; if the last is not the path's end and the destination lies 5 m past it, 12 m.
    Vector3 from = pos;
    for (int i = 0; i < ca->ncorners; ++i) {
        const Vector3 c = ToVec(&ca->cornerVerts[i * 3]);
        remaining += Distance(from, c);
        from = c;
    }
    const bool endKnown = ca->ncorners == 0 || (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endKnown) remaining += Distance(from, a.destination_);
    a.lastRemaining_ = remaining;
    if (endKnown && remaining <= std::max(a.stoppingDistance, kArriveEpsilon)) {
        // Arrived: release the crowd target so the agent settles instead of pushing on to the exact point.
        a.arrived_ = true;
        a.pathEnd_ = ca->ncorners > 0 ? from : pos;
        // arrived_ also keeps later placements from requesting the target again.
        crowd_->resetMoveTarget(a.slot_);
    }
}

// One step per frame in a fixed order: transforms moved by game code go into the crowd first, then
// the settings, then the crowd moves, and last the results are written out. Writing out before
// step 1 would overwrite a move made by game code.
void NavigationSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    // While time stands still nothing is read or written. Moves made meanwhile are picked up
    // later, because lastWritten_ is unchanged.
    if (!crowd_ || dt <= 0.0f || agents_.empty()) return;
    // 1. Transforms moved by game code: short moves slide along the mesh, long ones warp.
    for (NavMeshAgent* a : agents_) {
        // Without a position written by ReadBack there is nothing to compare with, as after Place
        // or with updatePosition off.
        if (a->slot_ < 0 || !a->updatePosition || !a->written_) continue;
        const Vector3 now = a->transform()->position();
        // Differences under 1 mm (1e-6 squared) are taken as rounding, not as a move.
        if (SqrMagnitude(now - a->lastWritten_) < 1e-6f) continue;
        const Vector3 target = now - Vector3(0.0f, a->baseOffset, 0.0f);
        dtCrowdAgent* ca = crowd_->getEditableAgent(a->slot_);
        if (Distance(now, a->lastWritten_) > kTeleportDistance || ca->state != DT_CROWDAGENT_STATE_WALKING) {
            if (Place(*a, target) && a->hasDestination_ && !a->arrived_) RequestTarget(*a);
        } else {
            const float p[3] = {target.x, target.y, target.z};
            // The corridor clamps the move to the walkable surface, so npos is taken from it and
            // not from the requested point. This keeps the path and target, which Place would
            // discard.
            ca->corridor.movePosition(p, query_, crowd_->getFilter(ca->params.queryFilterType));
            dtVcopy(ca->npos, ca->corridor.getPos());
        }
        a->lastWritten_ = now;
    }
    // 2. Settings and braking into the crowd.
    for (NavMeshAgent* a : agents_)
        if (a->slot_ >= 0) SyncParams(*a, *crowd_->getAgent(a->slot_));
    // 3. Steer, avoid and move every agent.
    crowd_->update(dt, nullptr);
    // 4. Positions, headings and arrival back into the components.
    for (NavMeshAgent* a : agents_)
        if (a->slot_ >= 0) ReadBack(*a, dt);
}

}  // namespace engine
