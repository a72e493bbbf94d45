// The city's pooled pedestrian: a procedural rig in everyday clothes on a navigation agent of the
// "Pedestrian" area, a trigger capsule tagged "NPC" that the player's body touches, a solid "Human" body on
// the "NPC" layer that punches, bullets and the spawner's free-spot test find, its own scream, and the game's
// pedestrian components (death and clearing, strolling and fleeing).
#pragma once

#include "engine/core.h"

namespace scenes {

struct PedestrianDef {
    int variant = 0;         // picks the clothes and the build
    float walkSpeed = 1.4f;  // m/s
    float runSpeed = 4.8f;   // m/s
    float radius = 0.35f;    // metres, body and avoidance
    float height = 1.8f;     // metres
};

inline PedestrianDef DefaultPedestrianDef(int variant = 0) {
    PedestrianDef d;
    d.variant = variant;
    d.walkSpeed = 1.2f + 0.08f * static_cast<float>(variant % 5);
    return d;
}

// A pedestrian under `parent`, left inactive: the pool's objects wait until the spawner places them.
engine::GameObject* MakePooledPedestrian(const PedestrianDef& def, engine::GameObject* parent);
// Crowd rigs (pedestrians, gangsters) that no camera can see keep their pose instead of being posed every
// frame: installs the cameras' test for them (idempotent).
void UseCameraCullingForRigs();
// The pedestrians' solid bodies are for queries only: the "NPC" layer touches no layer physically.
void IgnoreNpcLayerContacts();

}  // namespace scenes
