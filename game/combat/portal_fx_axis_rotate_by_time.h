// PortalFX_AxisRotateByTime: turns its object steadily, `RotateAxis` degrees per second about x, y and z.
#pragma once

#include "engine/core.h"

class PortalFX_AxisRotateByTime : public engine::Component {
public:
    engine::Vector3 RotateAxis{1.0f, 5.0f, 10.0f};  // degrees per second about x, y, z

    void Update() override { transform()->Rotate(RotateAxis * engine::Time::deltaTime()); }
};

REFLECT_OUT_OF_LINE(PortalFX_AxisRotateByTime, FIELD(RotateAxis))
