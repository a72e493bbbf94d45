// CPoint: the coil point's conversions.
#include "game/traversal/c_point.h"

#include <cmath>

// Turns a coil point into Cartesian coordinates and shrinks its radius; r 2 at phi 0 lies at (2,
// 0, z).
REFLECT_DEFINE(CPoint)

CPoint::CPoint(float radius, float angle, float along) : z(along), r(radius), phi(angle) {}

engine::Vector3 CPoint::ToCartesian() const { return {r * std::cos(phi), r * std::sin(phi), z}; }

// Radius 4 at progress 0.25 becomes 3.
CPoint CPoint::decreaseR(float progress) const { return CPoint(r * (1.0f - progress), phi, z); }

void CPoint::SetR(float radius) { r = radius > 0.0f ? radius : 0.0f; }
