// CreatingWayPointSystem: an authoring hook that drops a unit cube marker wherever the pointer, held down,
// points at a collider through the main camera. Its start-up, per-frame step and F do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

class CreatingWayPointSystem : public engine::Component {
public:
    // While the primary pointer button is held: a cube at the collider point under the pointer. Returns
    // the cube, or nullptr when nothing was hit or the button is up.
    engine::GameObject* OnSceneGUI();
    void F() {}
};

REFLECT_OUT_OF_LINE(CreatingWayPointSystem, OP(F))
