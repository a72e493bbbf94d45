// NavigationSystem: the subsystem behind NavMesh and NavMeshAgent. Owns the live Detour mesh (tiles of the
// scene mesh and of added data), the query object, the area names and costs, and the one shared crowd that
// steers every enabled agent. Rebuilds the scene mesh when a scene has loaded; steps the crowd after Update.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public Subsystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    // The subsystem of the current engine (nullptr when none is installed or no engine exists).
    static NavigationSystem* Find();
    // The subsystem of the current engine, installed on first use.
    static NavigationSystem& Get();

    const char* name() const override { return "Navigation"; }
    FrameSlot slot() const override { return FrameSlot::Navigation; }
    void AfterUpdate() override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;

    // ---- mesh
    NavMeshBuildSettings settings;
    int BuildScene();
    double lastBuildSeconds = 0.0;
    NavMeshDataInstance Add(const NavMeshData& data);
    void Remove(int instanceId);
    void RemoveAll();
    bool IsLive(int instanceId) const { return instances_.count(instanceId) != 0; }
    int polygonCount() const;
    int tileCount() const;
    dtNavMesh* mesh() { return mesh_; }
    dtNavMeshQuery* query() { return query_; }
    bool hasTiles() const { return tileCount() > 0; }

    // ---- areas
    float areaCost[NavMesh::kMaxAreas];
    void SetAreaCost(int area, float cost);
    void MakeFilter(int areaMask, dtQueryFilter& filter) const;
    // The polygon nearest `pos` within the box of half size `extents` (0 when none); `nearest` gets the
    // point.
    dtPolyRef NearestPoly(const float* pos, const float* extents, const dtQueryFilter& filter,
                          float* nearest);

    // ---- agents
    void Join(NavMeshAgent& agent);   // enabled: into the crowd (placed when a mesh is there)
    void Leave(NavMeshAgent& agent);  // disabled or destroyed
    bool Place(NavMeshAgent& agent, const Vector3& position);  // (re)adds the agent to the crowd at a point
    void RequestTarget(NavMeshAgent& agent);                   // sends the agent's destination to the crowd
    dtCrowd* crowd() { return crowd_; }
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    dtCrowdAgent* EditableCrowdAgent(const NavMeshAgent& agent);
    int crowdCapacity() const { return crowdCapacity_; }
    size_t agentCount() const { return agents_.size(); }
    static constexpr float kDestinationExtents[3] = {5.0f, 25.0f, 5.0f};

private:
    void CreateMesh(float tileWorldSize);
    void CreateCrowd(int capacity);
    void AfterMeshChange();        // re-place agents that lost the mesh
    int FilterSlot(int areaMask);  // crowd filter slot for a mask
    void RefreshFilters();
    void SyncParams(NavMeshAgent& agent, const dtCrowdAgent& ca);
    void ReadBack(NavMeshAgent& agent, float dt);

    struct Instance {
        std::vector<dtTileRef> tiles;
        int polygons = 0;
    };
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    float meshTileWorldSize_ = 0.0f;
    std::map<int, Instance> instances_;
    int nextInstanceId_ = 1;
    int sceneInstance_ = 0;

    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    std::vector<NavMeshAgent*> agents_;  // every enabled agent
    std::vector<NavMeshAgent*> bySlot_;  // crowd slot -> agent
    std::vector<int> filterMasks_;       // crowd filter slot -> area mask
    bool filterOverflowLogged_ = false;
};

}  // namespace engine
