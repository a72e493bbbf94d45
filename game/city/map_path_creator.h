// mapPathCreator: the route line from near the player to a destination, along the navigation mesh, drawn
// twice: once floating above the ground and once laid on the road. The start is picked again every frame
// at random on the mesh near the ground under the player; a route that cannot be found leaves the last
// line showing. One per scene: a second one removes itself.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {
class LineRenderer;
}

class mapPathCreator : public engine::Component {
public:
    static inline engine::Ref<mapPathCreator> Instance;    // the live one
    float wanderRadius = 15;                               // m, radius of the random start search
    engine::Ref<engine::LineRenderer> lineRenderer;        // the floating line
    engine::Ref<engine::LineRenderer> onRoadLineRenderer;  // the line on the road
    engine::Vector3 lineOffset{0.0f};                      // added to each corner of the floating line
    engine::Vector3 RoadlineOffset{0.0f};                  // added to each corner of the road line
    engine::Ref<engine::GameObject> targetSphere;          // the route's origin (the active player form)
    engine::Ref<engine::GameObject> endTransform;          // the destination; empty: no route
    std::vector<engine::Vector3> wayPoint;                 // corners of the last path drawn
    engine::NavMeshPath Drawpath;                          // reused path buffer
    engine::Vector3 StartTransform{0.0f};                  // the last start point chosen
    int AreaNumber = 0;                                    // not used
    float timer = 0;                                       // not used
    float rayCastDistance = 50;                            // m, the downward ground probe
    int LayerMask = ~0;                                    // layers the probe hits (registered "_LayerMask")

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Shows the route to `Target`.
    void SwitchTarget(engine::GameObject* Target);
    // No route any more (both lines empty from the next frame).
    void HideLine();
    // A random point inside the sphere of `range` round `origin`, moved to the nearest mesh point within
    // `range` in the areas of `layermask` (+infinity in every coordinate when there is none).
    static engine::Vector3 RandomNavSphere(const engine::Vector3& origin, float range, int layermask);
    // Draws the last computed path when it has at least two corners.
    void DoUpdate();

private:
    void Clear();
};

REFLECT_OUT_OF_LINE(mapPathCreator, STATIC_FIELD(Instance), FIELD(wanderRadius), FIELD(lineRenderer),
                    FIELD(onRoadLineRenderer), FIELD(lineOffset), FIELD(RoadlineOffset), FIELD(targetSphere),
                    FIELD(endTransform), FIELD(wayPoint), FIELD(StartTransform), FIELD(AreaNumber),
                    FIELD(timer), FIELD(rayCastDistance), FIELD_NAMED("_LayerMask", LayerMask),
                    OP(SwitchTarget), OP(HideLine), OP(DoUpdate))
