// CopCarTarget: the point on a player form that police cars drive at. Each form carries one; the player
// manager publishes the active form's `target` to the police when the form becomes active.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

class CopCarTarget : public engine::Component {
public:
    // The chase point (a child of the form, or the form itself); empty means the form's own transform.
    engine::Ref<engine::Transform> target;

    void Awake() override;  // an empty target becomes the form's own transform
};

REFLECT_OUT_OF_LINE(CopCarTarget, FIELD(target))
