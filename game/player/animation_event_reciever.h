// AnimationEventReciever: receives the animation event "EnableCollider" and switches on the box collider of
// its object (or of the nearest parent that has one), e.g. a strike's hit box.
#pragma once

#include "engine/core.h"

class AnimationEventReciever : public engine::Component {
public:
    void EnableCollider();
};

REFLECT_OUT_OF_LINE(AnimationEventReciever, OP(EnableCollider))
