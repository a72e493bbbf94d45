// LookAt: turns its object to face a target every frame.
#pragma once

#include "engine/core.h"

class LookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // faced; empty: nothing happens

    void Update() override {
        if (const engine::Transform* faced = target.get()) transform()->LookAt(*faced);
    }
};

REFLECT_OUT_OF_LINE(LookAt, FIELD(target))
