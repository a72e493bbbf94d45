// CameraOrbit: a pointer-driven overview camera. The scroll wheel zooms in and down, dragging with the
// secondary button turns it about the vertical, and the pointer at a screen edge scrolls it within limits.
#pragma once

#include "engine/core.h"

class CameraOrbit : public engine::Component {
public:
    float speed = 2.0f;           // metres per second of edge scrolling
    float zoom_speed = 2.0f;      // metres per unit of the scroll wheel
    float speed_x = 200.0f;       // degrees per second per unit of "Mouse X" while turning
    float rotation_y = 0.0f;      // degrees, the camera's heading
    float edge_threshold = 5.0f;  // pixels from a screen edge that scroll
    float scroll_limit_x = 5.0f;  // metres either side of x = 0 (grows by the starting |x|)
    float scroll_limit_z = 5.0f;  // metres either side of z = 0 (grows by the starting |z|)

    void Start() override;
    void Update() override;
};

REFLECT_OUT_OF_LINE(CameraOrbit, FIELD(speed), FIELD(zoom_speed), FIELD(speed_x), FIELD(rotation_y),
                    FIELD(edge_threshold), FIELD(scroll_limit_x), FIELD(scroll_limit_z))
