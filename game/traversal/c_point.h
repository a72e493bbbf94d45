// CPoint: one point of the rope's coil in cylinder coordinates about the line of fire (distance along it,
// radius, angle), and its place in the rope object's own frame.
#pragma once

#include "engine/core/reflection.h"
#include "engine/math/types.h"

class CPoint {
public:
    float z = 0.0f;    // metres along the line of fire (the rope object's +Z)
    float r = 0.0f;    // metres from the line
    float phi = 0.0f;  // radians about the line

    CPoint() = default;
    CPoint(float r, float phi, float z);

    // (r·cos phi, r·sin phi, z) in the rope object's frame.
    engine::Vector3 ToCartesian() const;
    // The same point with its radius shrunk by `progress` (0 keeps it, 1 puts it on the line).
    CPoint decreaseR(float progress) const;
    // Sets the radius; values at or below 0 become 0.
    void SetR(float radius);
};

REFLECT_OUT_OF_LINE(CPoint, FIELD(z), FIELD(r), FIELD(phi))
