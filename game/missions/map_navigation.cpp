// MapNavigation: the two route lines.
#include "game/missions/map_navigation.h"

#include "engine/nav/nav_mesh.h"
#include "engine/render/line_renderer.h"

// Turns two points into a minimap line and a world line, each flattened to its own fixed height.
// DoUpdate queries the navigation mesh once with the mask Awake builds and once over all areas.
// Both queries share path_, so the first result is copied out before the second replaces it.
void MapNavigation::Awake() {
    const int area = engine::NavMesh::GetAreaFromName("Pedestrian");
    // Area index 3 becomes mask 8; an unknown name leaves 0, which permits no area.
    MapNavigationStatic = area >= 0 ? 1 << area : 0;
}

void MapNavigation::DoUpdate(engine::Vector3 from, engine::Vector3 to) {
    wayPoint.clear();
    wayPointPath.clear();
    if (engine::NavMesh::CalculatePath(from, to, MapNavigationStatic, path_) && !path_.corners.empty()) {
        for (engine::Vector3 corner : path_.corners) {
            corner.y = MiniMapOffset;
            wayPoint.push_back(corner);
        }
        if (lineRenderer) lineRenderer->SetPositions(wayPoint);
    }
    if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path_) || path_.corners.empty())
        return;
    for (engine::Vector3 corner : path_.corners) {
        corner.y = PathDrawOffset;
        wayPointPath.push_back(corner);
    }
    if (PathLineRenderer) PathLineRenderer->SetPositions(wayPointPath);
}

void MapNavigation::HideLine() {
    if (lineRenderer) lineRenderer->SetPositions({});
    if (PathLineRenderer) PathLineRenderer->SetPositions({});
}

REFLECT_DEFINE(MapNavigation)
