// RopePointsMaker: the coil's construction and its straightening.
#include "game/traversal/rope_points_maker.h"

#include <algorithm>
#include <cmath>

// Builds a rope as a coil in cylindrical coordinates that narrows along its length, then converts
// it to Cartesian points. CreateCurve has to run first: straighteningPoints works from the stored
// coil, not from its own earlier output, so progress values don't accumulate.
REFLECT_DEFINE(RopePointsMaker)

RopePointsMaker::RopePointsMaker(float phiStep, float radius, float taper, float step)
    : phiSpeed(phiStep), maxR(radius), maxL(taper), dz(step) {}

const std::vector<engine::Vector3>& RopePointsMaker::CreateCurve(float dist) {
    distance = dist;
    const float k = std::tan(maxR / maxL);  // radius per metre of taper left
    const float length = std::min(maxL, dist);
    // A hair of slack so 5 / 0.1 counts 50 steps, not 49.
    const int steps = dz > 0.0f ? static_cast<int>(length / dz + 1e-4f) : 0;
    curR = curPhi = curZ = 0.0f;
    coil_.clear();
    coil_.reserve(static_cast<size_t>(steps) + 2);
    coil_.emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < steps; ++i) {
        curZ += dz;
        curPhi += phiSpeed;
        curR = curR < 0.0f ? 0.0f : k * (length - curZ);
        CPoint p;
        p.phi = curPhi;
        p.z = curZ;
        p.SetR(curR);
        coil_.push_back(p);
    }
    // The last point lies on the axis at the full distance. With maxL 5, dz 0.1 and dist 20, 50
    // steps reach z = 5 and one straight segment covers the other 15 m, 52 points in all.
    coil_.emplace_back(0.0f, 0.0f, dist);
    points.resize(coil_.size());
    for (size_t i = 0; i < coil_.size(); ++i) points[i] = coil_[i].ToCartesian();
    return points;
}

void RopePointsMaker::straighteningPoints(float progress, std::vector<engine::Vector3>& out) const {
    out.resize(coil_.size());
    for (size_t i = 0; i < coil_.size(); ++i) out[i] = coil_[i].decreaseR(progress).ToCartesian();
}
