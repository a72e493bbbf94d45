// MapNavigation: lays a route from one point to another along the navigation mesh twice: on the minimap
// (over the sidewalks only, at the minimap's height) and in the world (over every area, a little above the
// ground). A route that cannot be found leaves the line as it was.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {
class LineRenderer;
}

class MapNavigation : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;      // the minimap route line
    engine::Ref<engine::LineRenderer> PathLineRenderer;  // the world route line
    std::vector<engine::Vector3> wayPoint;               // corners of the minimap line
    std::vector<engine::Vector3> wayPointPath;           // corners of the world line
    int MapNavigationStatic = 0;                         // area mask of "Pedestrian" (set at creation)
    float MiniMapOffset = -115;                          // height of the minimap line's corners
    float PathDrawOffset = 0.3f;                         // height of the world line's corners

    void Awake() override;
    void DoUpdate(engine::Vector3 from, engine::Vector3 to);
    void HideLine();  // empties both lines

private:
    engine::NavMeshPath path_;  // reused
};

REFLECT_OUT_OF_LINE(MapNavigation, FIELD(lineRenderer), FIELD(PathLineRenderer), FIELD(wayPoint),
                    FIELD(wayPointPath), FIELD(MapNavigationStatic), FIELD(MiniMapOffset),
                    FIELD(PathDrawOffset), OP(DoUpdate), OP(HideLine))
