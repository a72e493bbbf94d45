// The bare-library side of the city benches: the same population as the engine's city frame on Detour and
// Bullet alone (a dtCrowd on a copy of the city's tiles, a kinematic capsule per pedestrian moved to its
// crowd position, a kinematic compound per prop, raycast vehicles with fixed controls, and on request the
// city's static boxes), and the helpers the benches share. Each bench program includes it once.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/src/nav/nav_mesh_tiles.h"

namespace bare_city {

using namespace engine;

using Clock = std::chrono::steady_clock;
inline double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kStep = 0.02f;
inline constexpr int kPedestrianMask = 1 << 3;
inline constexpr float kAround = 140.0f;  // metres round the player the population stands in

// A random point of the pedestrians' area within `around` of `center`.
inline Vector3 WalkPoint(const Vector3& center, float around = kAround) {
    for (;;) {
        Vector3 p = center + Random::insideUnitSphere() * around;
        p.y = 0.0f;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p, hit, 10.0f, kPedestrianMask)) return hit.position;
    }
}

// ---- The bare libraries ---------------------------------------------------------------------------------

struct Bare {
    // Detour
    dtNavMesh* mesh = dtAllocNavMesh();
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // Bullet
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(600.0f, 0.5f, 600.0f)};
    btCapsuleShape walkerShape{0.35f, 1.1f};
    btBoxShape propShape{btVector3(0.8f, 0.45f, 0.25f)}, touchShape{btVector3(1.1f, 0.75f, 0.55f)};
    btCompoundShape propCompound;
    btBoxShape chassisShape{btVector3(0.9f, 0.3f, 2.1f)};
    std::vector<std::unique_ptr<btBoxShape>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> walkers;
    std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    double accumulator = 0.0;

    Bare() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        AddBody(&groundShape, 0.0f, btVector3(0, -0.5f, 0));
        propCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)),
                                   &propShape);
        propCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)),
                                   &touchShape);
    }
    ~Bare() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        btRigidBody* b = bodies.back().get();
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addRigidBody(b);
        return b;
    }
    btRigidBody* AddKinematic(btCollisionShape* shape, const btVector3& at) {
        btRigidBody* b = AddBody(shape, 0.0f, at);
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        return b;
    }
    void CopyMesh() {
        NavMeshData data =
            NavMeshBuilder::BuildNavMeshData(NavMesh::settings(), NavMeshBuilder::CollectSources());
        dtNavMeshParams mp;
        std::memset(&mp, 0, sizeof(mp));
        mp.tileWidth = mp.tileHeight = data.tileWorldSize();
        mp.maxTiles = kNavMaxTiles;
        mp.maxPolys = kNavMaxPolysPerTile;
        mesh->init(&mp);
        for (const auto& t : data.tiles()->tiles) {
            auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.blob.size()), DT_ALLOC_PERM));
            std::memcpy(copy, t.blob.data(), t.blob.size());
            mesh->addTile(copy, static_cast<int>(t.blob.size()), DT_TILE_FREE_DATA, 0, nullptr);
        }
        query->init(mesh, 2048);
        crowd->init(2048, 1.5f, mesh);
        crowd->getEditableFilter(1)->setIncludeFlags(kPedestrianMask);
        // The avoidance the city's walkers use (the low quality: fewer velocity samples than Detour's
        // default), so both crowds do the same work.
        dtObstacleAvoidanceParams low;
        std::memcpy(&low, crowd->getObstacleAvoidanceParams(0), sizeof(low));
        low.velBias = 0.5f;
        low.adaptiveDivs = 5;
        low.adaptiveRings = 2;
        low.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &low);
    }
    // The city's solid static colliders (buildings, pavements, kerbs, posts, signal heads ...) as boxes in
    // the bare world, where the engine has them too: the wheel rays, probes and sight lines of the city walk
    // them. Read once from the built city; returns how many.
    int CopyStatics() {
        int n = 0;
        for (BoxCollider* c : GameObject::FindObjectsOfType<BoxCollider>()) {
            if (c->isTrigger() || c->attachedRigidbody() || !c->isActiveAndEnabled()) continue;
            const Transform* t = c->transform();
            const Vector3 half = glm::abs(c->size() * t->lossyScale()) * 0.5f;
            const Vector3 at = t->TransformPoint(c->center());
            const Quaternion q = t->rotation();
            statics.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            btRigidBody* b = AddBody(statics.back().get(), 0.0f, btVector3(at.x, at.y, at.z));
            b->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z)));
            world.updateSingleAabb(b);
            ++n;
        }
        return n;
    }
    void AddWalker(const Vector3& at, const Vector3& goal) {
        dtCrowdAgentParams p;
        std::memset(&p, 0, sizeof(p));
        p.radius = 0.35f, p.height = 1.8f, p.maxAcceleration = 6.0f, p.maxSpeed = 1.4f;
        p.collisionQueryRange = 4.2f, p.pathOptimizationRange = 10.5f, p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 1;
        const float pos[3] = {at.x, at.y, at.z};
        const int idx = crowd->addAgent(pos, &p);
        const float ext[3] = {3, 3, 3};
        dtPolyRef ref = 0;
        float nearest[3];
        const float g[3] = {goal.x, goal.y, goal.z};
        query->findNearestPoly(g, ext, crowd->getFilter(1), &ref, nearest);
        if (idx >= 0 && ref) crowd->requestMoveTarget(idx, ref, nearest);
        walkers.push_back(AddKinematic(&walkerShape, btVector3(at.x, at.y + 0.9f, at.z)));
    }
    void AddCar(const Vector3& at, float yawDegrees) {
        btRigidBody* chassis = AddBody(&chassisShape, 1200.0f, btVector3(at.x, at.y + 0.95f, at.z));
        chassis->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), yawDegrees * Mathf::Deg2Rad),
                                               btVector3(at.x, at.y + 0.95f, at.z)));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycasters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world));
        btRaycastVehicle::btVehicleTuning tuning;
        vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, chassis, raycasters.back().get()));
        btRaycastVehicle& v = *vehicles.back();
        v.setCoordinateSystem(0, 1, 2);
        const btVector3 corners[4] = {
            {-0.8f, -0.6f, 1.3f}, {0.8f, -0.6f, 1.3f}, {-0.8f, -0.6f, -1.3f}, {0.8f, -0.6f, -1.3f}};
        for (int w = 0; w < 4; ++w) {
            btWheelInfo& info =
                v.addWheel(corners[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.34f, tuning, w < 2);
            info.m_suspensionStiffness = 30.0f;
            info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = 3.0f;
            info.m_frictionSlip = 1.0f;
            info.m_rollInfluence = 0.1f;
        }
        for (int w = 0; w < 2; ++w) v.applyEngineForce(300.0f, w);
        world.addAction(&v);
    }
    // One frame: the crowd, the walkers' bodies to their agents, and the fixed steps that are due.
    void Frame() {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < static_cast<int>(walkers.size()); ++i) {
            const dtCrowdAgent* a = crowd->getAgent(i);
            btTransform t(btQuaternion::getIdentity(), btVector3(a->npos[0], a->npos[1] + 0.9f, a->npos[2]));
            walkers[static_cast<size_t>(i)]->setWorldTransform(t);
            world.updateSingleAabb(walkers[static_cast<size_t>(i)]);
        }
        accumulator += kFrame;
        while (accumulator >= kStep) {
            world.stepSimulation(kStep, 0, kStep);
            accumulator -= kStep;
        }
    }
};

}  // namespace bare_city
