// Waypoint: hides its marker.
#include "game/city/waypoint.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

// Disables only the renderer on its own object, if there is one; the object stays active.
void Waypoint::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

REFLECT_DEFINE(Waypoint)
