// RopePointsMaker: builds the rope's coil, a helix around the line of fire whose radius tapers to nothing
// over the first `maxL` metres, then a straight piece to the target; and the same coil with its radius
// shrunk while the rope straightens.
#pragma once

#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "game/traversal/c_point.h"

class RopePointsMaker {
public:
    float distance = 0.0f;                          // metres to the target of the last curve
    float phiSpeed = 0.0f;                          // radians the coil turns per point
    float maxR = 0.0f;                              // metres, the radius scale of the coil
    float maxL = 0.0f;                              // metres over which the coil tapers to the line
    float dz = 0.0f;                                // metres between points along the line
    float curR = 0.0f, curPhi = 0.0f, curZ = 0.0f;  // the running point while building
    std::vector<engine::Vector3> points;            // the last curve, in the rope object's frame

    RopePointsMaker() = default;
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz);

    // The coil from the hand (origin) to `distance` metres along +Z: the taper's points, one every `dz`
    // over min(maxL, distance), then the end point. At most maxL / dz + 2 points.
    const std::vector<engine::Vector3>& CreateCurve(float distance);
    // Every point of the last coil with its radius shrunk by `progress`, into `out` (no allocation once
    // `out` has grown to the coil's size).
    void straighteningPoints(float progress, std::vector<engine::Vector3>& out) const;
    // The coil's points in cylinder form, from the hand to the target.
    const std::vector<CPoint>& coil() const { return coil_; }

private:
    std::vector<CPoint> coil_;
};

REFLECT_OUT_OF_LINE(RopePointsMaker, FIELD(distance), FIELD(phiSpeed), FIELD(maxR), FIELD(maxL), FIELD(dz),
                    FIELD(curR), FIELD(curPhi), FIELD(curZ), FIELD(points))
