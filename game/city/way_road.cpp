// WayRoad: the waypoint list and the "Way" tags.
#include "game/city/way_road.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// Rebuilds the waypoint list from the direct children, replacing any earlier entries, then tags
// them through Next, which can also be called alone to tag the children again.
void WayRoad::Start() {
    engine::Transform* t = transform();
    waypoints.assign(static_cast<size_t>(t->childCount()), {});
    for (int i = 0; i < t->childCount(); ++i) waypoints[i] = t->GetChild(i)->gameObject();
    Next();
}

void WayRoad::Next() {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetTag("Way");
}

REFLECT_DEFINE(WayRoad)
