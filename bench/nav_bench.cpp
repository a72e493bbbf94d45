// Navigation and traffic costs: the navigation mesh build of a 400 x 400 m street grid, a crowd step with
// 128 to 1024 agents, and a frame of 16 and 64 traffic cars. Each engine figure runs beside the same work
// done on the bare libraries (Recast for the build, a dtCrowd on the same tiles for the crowd; the same cars
// with fixed controls and no driver for traffic, since its cars are the physics module's own), and the ratio
// is reported as a counter ("x_bare": engine time / bare time).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "engine/physics/physics.h"
#include "engine/src/nav/nav_mesh_tiles.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// ---- The test city: 400 x 400 m, blocks of 40 m, 10 m roads, 3 m sidewalks, a building on every block.
constexpr float kCity = 400.0f, kBlock = 40.0f, kRoad = 10.0f, kWalk = 3.0f;

// The position is the box's centre and the size its full edge lengths. The area is a plain index
// here, while the masks further down use it as a bit, so area 3 is matched by 1 << 3.
void AddBox(const char* name, const Vector3& center, const Vector3& size, int area) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(center);
    auto* src = g->AddComponent<NavMeshSourceTag>();
    src->SetBox(size);
    src->area = area;
}

void BuildCity() {
    // Centred at -0.5 and 1 m thick, the slab has its top at y = 0, the level the walks and houses
    // stand on.
    AddBox("Ground", Vector3(kCity * 0.5f, -0.5f, kCity * 0.5f), Vector3(kCity, 1.0f, kCity), 4);  // road
    // 400 / 40 gives 10 blocks a side, so the city has 100 walks, 100 houses and one ground: 201
    // sources.
    const int blocks = static_cast<int>(kCity / kBlock);
    for (int i = 0; i < blocks; ++i)
        for (int j = 0; j < blocks; ++j) {
            const Vector3 c(i * kBlock + kBlock * 0.5f, 0.0f, j * kBlock + kBlock * 0.5f);
            // 40 - 10 leaves a 30 m walk in the middle of the block, 5 m short of each edge, so
            // two neighbouring blocks form a 10 m road between them.
            const float inner = kBlock - kRoad;
            // Half the thickness as the centre height puts the bottom at 0 and the top at 0.15,
            // the height RandomWalkPoint samples at.
            AddBox("Walk", c + Vector3(0, 0.075f, 0), Vector3(inner, 0.15f, inner), 3);
            // 30 - 6 gives a 24 m house, which leaves a 3 m strip of walk on every side.
            const float house = inner - 2.0f * kWalk;
            AddBox("House", c + Vector3(0, 6.0f, 0), Vector3(house, 12.0f, house), 1);
        }
}

// ---- Bare Recast: one solo mesh of the same sources and settings, single thread.
struct BareMesh {
    dtNavMesh* mesh = nullptr;
    ~BareMesh() { dtFreeNavMesh(mesh); }
};

// Joins the sources into one triangle soup, then runs Recast's stages in turn: voxels, filters,
// compact field, regions, contours, polygons and detail mesh. It returns the seconds taken. The
// clock includes the joining of the sources but not the freeing of the last buffers, and no Detour
// tile is made from the result.
double BareRecastBuild(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& st) {
    const auto t0 = Clock::now();
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The y of a unit normal is the cosine of the slope, so a triangle is flat enough when its y
    // is at least this value; a 45 degree limit gives about 0.707.
    const float upLimit = std::cos(st.agentSlope * Mathf::Deg2Rad);
    for (const NavMeshBuildSource& s : sources) {
        // Indices count from the start of their own source, so each needs the number of vertices
        // already joined added to it.
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& v : s.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            const Vector3 &a = s.vertices[s.indices[t]], &b = s.vertices[s.indices[t + 1]],
                          &c = s.vertices[s.indices[t + 2]];
            const Vector3 n = Normalized(Cross(b - a, c - a));
            tris.insert(tris.end(), {base + s.indices[t], base + s.indices[t + 1], base + s.indices[t + 2]});
            // Areas are stored one higher because 0 is RC_NULL_AREA: walk 3 becomes 4 and road 4
            // becomes 5. Area 1 is the obstacle area and gets RC_WALKABLE_AREA at any slope, as a
            // marker that is cleared after the filters. No other area may reach that value once
            // raised by one.
            areas.push_back(s.area == 1 ? RC_WALKABLE_AREA : (n.y >= upLimit ? s.area + 1 : RC_NULL_AREA));
        }
    }
    // False turns off Recast's logging and timers, so they add nothing to the measured time.
    rcContext ctx(false);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never lets an agent
    // through where it would not fit. With 0.2 m cells a 0.5 m radius is 2.5 cells and becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(st.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = st.maxSimplificationError;
    // Region limits are counted in cells, so square metres are divided by the area of one cell:
    // with 0.5 m cells, 20 square metres are 80 cells.
    cfg.minRegionArea = static_cast<int>(st.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                         static_cast<int>(areas.size()), *solid, cfg.walkableClimb);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    // Obstacle spans become unwalkable only now. Had they been null from the start, the
    // low-hanging filter could have made one walkable again when its top lay within the climb
    // height of a walkable span below.
    for (int i = 0; i < solid->width * solid->height; ++i)
        for (rcSpan* s = solid->spans[i]; s; s = s->next)
            if (s->area == RC_WALKABLE_AREA) s->area = RC_NULL_AREA;
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    // The later stages read only the compact field, so the voxels can go here. The compact field
    // itself must live until the detail mesh has taken its heights from it.
    rcFreeHeightField(solid);
    // Shrinks the walkable area by the agent's radius, so the finished mesh marks where the
    // agent's centre may be.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // The region builder floods outward from this distance field, so it has to be built first.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    const double seconds = Seconds(t0, Clock::now());
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    return seconds;
}

void BM_NavMeshBuild400m(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    BuildCity();
    // Collected once, before the loop, so the bare build's time holds no collecting.
    const auto sources = NavMeshBuilder::CollectSources();
    double engineSeconds = 0, bareSeconds = 0;
    int polys = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        polys = NavMesh::Build();
        engineSeconds += Seconds(t0, Clock::now());
        // The pause keeps the bare build out of the benchmark's own time; the counters come from
        // the separate clocks.
        state.PauseTiming();
        bareSeconds += BareRecastBuild(sources, NavMesh::settings());
        state.ResumeTiming();
    }
    state.counters["polygons"] = polys;
    state.counters["engine_s"] = engineSeconds / state.iterations();
    state.counters["bare_s"] = bareSeconds / state.iterations();
    // Below 1 the engine is faster: 0.3 s against 0.6 s gives 0.5.
    state.counters["x_bare"] = engineSeconds / bareSeconds;
}
BENCHMARK(BM_NavMeshBuild400m)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Crowds: N agents walking between random points of the city.
Vector3 RandomWalkPoint() {
    // Draws points until one lies within 5 m of walk area. A point deep inside a house may find
    // none and is drawn again. The navigation mesh must already be built and contain area 3, or
    // the loop does not end.
    for (;;) {
        const Vector3 p(Random::Range(0.0f, kCity), 0.15f, Random::Range(0.0f, kCity));
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p, hit, 5.0f, 1 << 3)) return hit.position;
    }
}

struct BareCrowd {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // The crowd and the query both point into the mesh, so the mesh is freed last.
    ~BareCrowd() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

void BM_CrowdStep(benchmark::State& state) {
    Debug::SetEcho(false);
    // A fixed seed gives the same sequence of starts and goals on each run.
    Random::InitState(7);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    BuildCity();
    // Must come before the agents, because RandomWalkPoint samples this mesh.
    NavMesh::Build();
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("Walker");
        g->transform()->SetPosition(RandomWalkPoint());
        auto* a = g->AddComponent<NavMeshAgent>();
        a->areaMask = 1 << 3;
        // Kept so that the bare crowd can be sent to the same goals.
        goals.push_back(RandomWalkPoint());
        a->SetDestination(goals.back());
        agents.push_back(a);
    }

    // The same agents on a bare crowd over a copy of the same tiles.
    BareCrowd bare;
    NavMeshData data =
        NavMeshBuilder::BuildNavMeshData(NavMesh::settings(), NavMeshBuilder::CollectSources());
    dtNavMeshParams mp;
    std::memset(&mp, 0, sizeof(mp));
    // The mesh finds tiles by position, so its tile size must match the one the tiles were built
    // with. The zeroed origin places the grid at the world's origin.
    mp.tileWidth = mp.tileHeight = data.tileWorldSize();
    mp.maxTiles = kNavMaxTiles;
    mp.maxPolys = kNavMaxPolysPerTile;
    bare.mesh->init(&mp);
    for (const auto& t : data.tiles()->tiles) {
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which releases it with Detour's own
        // free. It therefore has to come from dtAlloc and cannot be the blob that the data object
        // still owns.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.blob.size()), DT_ALLOC_PERM));
        std::memcpy(copy, t.blob.data(), t.blob.size());
        bare.mesh->addTile(copy, static_cast<int>(t.blob.size()), DT_TILE_FREE_DATA, 0, nullptr);
    }
    bare.query->init(bare.mesh, 2048);
    bare.crowd->init(std::max(1024, n), 1.5f, bare.mesh);
    // Filter 1 is the bare counterpart of the agents' areaMask; each bare agent selects it through
    // queryFilterType.
    bare.crowd->getEditableFilter(1)->setIncludeFlags(1 << 3);
    // The avoidance set-up the engine gives "medium quality" agents.
    dtObstacleAvoidanceParams ap;
    // Starting from preset 0 keeps the default of every field that is not set on the next line.
    std::memcpy(&ap, bare.crowd->getObstacleAvoidanceParams(0), sizeof(ap));
    ap.velBias = 0.5f, ap.adaptiveDivs = 5, ap.adaptiveRings = 2, ap.adaptiveDepth = 2;
    bare.crowd->setObstacleAvoidanceParams(1, &ap);
    const float ext[3] = {3, 3, 3};
    for (int i = 0; i < n; ++i) {
        dtCrowdAgentParams p;
        std::memset(&p, 0, sizeof(p));
        p.radius = 0.5f, p.height = 2.0f, p.maxAcceleration = 8.0f, p.maxSpeed = 3.5f;
        p.collisionQueryRange = 6.0f, p.pathOptimizationRange = 15.0f, p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 1;
        p.queryFilterType = 1;
        const Vector3 at = agents[i]->nextPosition();  // both crowds start from the same points
        const float pos[3] = {at.x, at.y, at.z};
        const int idx = bare.crowd->addAgent(pos, &p);
        dtPolyRef ref = 0;
        float nearest[3];
        const float goal[3] = {goals[i].x, goals[i].y, goals[i].z};
        // The search reaches 3 m from the goal along each axis. When nothing is found ref stays 0,
        // and that agent gets no target and stands in the bare crowd.
        bare.query->findNearestPoly(goal, ext, bare.crowd->getFilter(1), &ref, nearest);
        if (idx >= 0 && ref) bare.crowd->requestMoveTarget(idx, ref, nearest);
    }
    for (int i = 0; i < 30; ++i) {  // paths found, everyone walking, in both
        engine.Step(1.0f / 60.0f);
        bare.crowd->update(1.0f / 60.0f, nullptr);
    }

    double engineSeconds = 0, bareSeconds = 0;
    // The benchmark's own time covers both steps here, since nothing is paused; engine_ms and
    // bare_ms hold the split.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Step(1.0f / 60.0f);
        const auto t1 = Clock::now();
        bare.crowd->update(1.0f / 60.0f, nullptr);
        const auto t2 = Clock::now();
        engineSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
    }
    state.counters["engine_ms"] = 1000.0 * engineSeconds / state.iterations();
    state.counters["bare_ms"] = 1000.0 * bareSeconds / state.iterations();
    state.counters["x_bare"] = engineSeconds / bareSeconds;
}
BENCHMARK(BM_CrowdStep)->Arg(128)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// ---- Traffic: N cars circulating on a ring road around the city's blocks.
void BM_TrafficFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Random::InitState(11);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(13);
    ground->transform()->SetPosition(Vector3(kCity * 0.5f, -0.5f, kCity * 0.5f));
    // The collider reaches 20 m past the city on each side, and its top is at y = 0, level with
    // the road nodes.
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(kCity + 40, 1.0f, kCity + 40));
    // A rectangle of nodes every 20 m around the city, two-way.
    std::vector<pkg::RoadNode*> nodes;
    const float lo = 5.0f, hi = kCity - 5.0f;
    auto add = [&](float x, float z) {
        GameObject* g = GameObject::Create("Node");
        g->transform()->SetPosition(Vector3(x, 0, z));
        nodes.push_back(g->AddComponent<pkg::RoadNode>());
        nodes.back()->widthDistance = 2.5f;
    };
    // Each side begins at its corner and stops before the next, so no corner is added twice. The
    // first runs 5, 25 and so on to 385, which is 20 nodes, and its last gap to the corner at 395
    // is 10 m. The ring has 80 nodes.
    for (float x = lo; x < hi; x += 20) add(x, lo);
    for (float z = lo; z < hi; z += 20) add(hi, z);
    for (float x = hi; x > lo; x -= 20) add(x, hi);
    for (float z = hi; z > lo; z -= 20) add(lo, z);
    // The remainder links node 79 back to node 0 and closes the ring.
    for (size_t i = 0; i < nodes.size(); ++i)
        pkg::RoadNode::Connect(*nodes[i], *nodes[(i + 1) % nodes.size()]);
    auto* pool = GameObject::Create("Pool")->AddComponent<pkg::TrafficPool>();
    pool->prefabs = {pkg::MakeTrafficCarPrefab()};
    pool->capacity = n;
    // A stride of 7 shares no factor with 80, so the tries spread out as 0, 7, 14 and reach every
    // node once before repeating. At most four rounds, 320 tries, are made, so the pool can end up
    // with fewer than n cars; the "cars" counter shows the real number.
    for (size_t i = 0; static_cast<int>(pool->activeCount()) < n && i < nodes.size() * 4; ++i)
        pool->Spawn(*nodes[(i * 7) % nodes.size()]);
    // Two simulated seconds outside the timing, so the cars have left their spawning state before
    // measuring starts.
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);

    double engineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Step(1.0f / 60.0f);
        engineSeconds += Seconds(t0, Clock::now());
    }
    // The same cars with fixed controls and no driver, for as many frames.
    for (auto* d : GameObject::FindObjectsOfType<pkg::TrafficCarDriver>()) {
        // The driver is switched off before the torque is set, so that it does not write its own
        // controls over the fixed ones.
        d->SetEnabled(false);
        for (auto* w : d->GetComponentsInChildren<WheelCollider>())
            w->motorTorque = 200.0f, w->brakeTorque = 0;
    }
    // Read between the two phases, so it describes the driven cars and not the ones kept awake
    // below.
    const int awakeDriven = Physics::awakeBodyCount();
    std::vector<Rigidbody*> bodies;
    for (auto* d : GameObject::FindObjectsOfType<pkg::TrafficCarDriver>(true))
        bodies.push_back(d->GetComponent<Rigidbody>());
    const auto t0 = Clock::now();
    // Runs as many frames as the timed loop did, so the two totals can be divided directly. It
    // lies outside that loop and does not enter the benchmark's own time.
    for (int64_t i = 0; i < state.iterations(); ++i) {
        // A sleeping body costs the physics step almost nothing, which would make the run without
        // drivers look too cheap.
        for (Rigidbody* b : bodies) b->WakeUp();  // rolling cars, as the driven ones
        engine.Step(1.0f / 60.0f);
    }
    const double bareSeconds = Seconds(t0, Clock::now());
    state.counters["awake"] = awakeDriven;
    state.counters["cars"] = pool->activeCount();
    state.counters["engine_ms"] = 1000.0 * engineSeconds / state.iterations();
    state.counters["no_driver_ms"] = 1000.0 * bareSeconds / state.iterations();
    // Shows what the drivers add on top of the physics: 1.25 means a quarter more time per frame.
    state.counters["x_bare"] = engineSeconds / bareSeconds;
}
BENCHMARK(BM_TrafficFrame)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
