// mapPathCreator: start point, path and the two polylines.
#include "game/city/map_path_creator.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"

// Keeps a route line up to date by choosing a start point, computing a path and copying its
// corners to two line renderers each frame. SwitchTarget and HideLine just change endTransform,
// and the next Update acts on it. Instance is claimed here, and a later duplicate destroys its
// whole game object.
void mapPathCreator::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    Drawpath = engine::NavMeshPath();
}

void mapPathCreator::OnDestroy() {
    // A duplicate being destroyed must not clear the live instance.
    if (Instance.get() == this) Instance = nullptr;
}

engine::Vector3 mapPathCreator::RandomNavSphere(const engine::Vector3& origin, float range, int layermask) {
    // The sample may lie a full range away and the mesh search adds another, so a range of 15 can
    // give a point up to 30 m from origin.
    const engine::Vector3 random = origin + engine::Random::insideUnitSphere() * range;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(random, hit, range, layermask))
        return engine::Vector3(engine::Mathf::Infinity);
    return hit.position;
}

void mapPathCreator::Update() {
    if (!targetSphere) return;
    engine::RaycastHit hit;
    // If the ray misses, the previous start point is used again.
    if (engine::Physics::Raycast(targetSphere->transform()->position(), -engine::kVec3Up, hit,
                                 rayCastDistance, LayerMask))
        StartTransform = RandomNavSphere(hit.point, wanderRadius, engine::NavMesh::AllAreas);
    if (!endTransform) {
        Clear();
        return;
    }
    // Infinity marks a failed mesh search.
    if (StartTransform.x != engine::Mathf::Infinity) {
        engine::NavMesh::CalculatePath(StartTransform, endTransform->transform()->position(),
                                       engine::NavMesh::AllAreas, Drawpath);
        DoUpdate();
    }
}

void mapPathCreator::DoUpdate() {
    const std::vector<engine::Vector3>& corners = Drawpath.corners;
    if (corners.size() < 2) return;  // no route: the lines keep what they showed
    // A copy, because Drawpath is overwritten by the next calculation.
    wayPoint = corners;
    if (lineRenderer) {
        lineRenderer->SetPositionCount(static_cast<int>(corners.size()));
        for (size_t i = 0; i < corners.size(); ++i)
            lineRenderer->SetPosition(static_cast<int>(i), corners[i] + lineOffset);
    }
    if (onRoadLineRenderer) {
        onRoadLineRenderer->SetPositionCount(static_cast<int>(corners.size()));
        for (size_t i = 0; i < corners.size(); ++i)
            onRoadLineRenderer->SetPosition(static_cast<int>(i), corners[i] + RoadlineOffset);
    }
}

// Empties the lines but leaves wayPoint as it was.
void mapPathCreator::Clear() {
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    if (onRoadLineRenderer) onRoadLineRenderer->SetPositionCount(0);
}

void mapPathCreator::SwitchTarget(engine::GameObject* Target) { endTransform = Target; }

void mapPathCreator::HideLine() { endTransform = nullptr; }

REFLECT_DEFINE(mapPathCreator)
