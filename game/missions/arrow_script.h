// ArrowScript: a 3D pointer that turns towards the first target of the running mission that is still there
// (entries 0 to 3 of its list, in order); without a running mission it keeps its direction.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class ArrowScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // not used

    void Update() override;
};

REFLECT_OUT_OF_LINE(ArrowScript, FIELD(target))
