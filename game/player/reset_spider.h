// ResetSPider: puts the web hero back at its start spot inside its parent whenever it is shown.
#pragma once

#include "engine/core.h"

class ResetSPider : public engine::Component {
public:
    engine::Vector3 Playerpos{0.0f};  // local position to return to (scene set-up)

    void OnEnable() override { transform()->SetLocalPosition(Playerpos); }
};

REFLECT_OUT_OF_LINE(ResetSPider, FIELD(Playerpos))
