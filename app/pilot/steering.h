// Small geometry the pilot's routines steer by: headings in degrees about +Y (0 faces +Z), flat directions,
// and a look ahead through the physics engine.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace app::pilot {

using engine::Vector3;

constexpr int kBuildingsMask = (1 << 12) | 1;  // buildings, and the barriers at the city's edge
constexpr int kVehicleMask = 1 << 9;

inline float YawOf(const Vector3& forward) {
    return engine::Mathf::Rad2Deg * std::atan2(forward.x, forward.z);
}
inline Vector3 Direction(float yaw) {
    const float r = yaw * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(r), 0.0f, std::cos(r));
}
inline float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}
// A street heading: the grid's direction nearest to `yaw`.
inline float Snap(float yaw) { return std::round(yaw / 90.0f) * 90.0f; }
inline Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }
inline Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
    const Vector3 d = Flat(to - from);
    const float length = engine::Magnitude(d);
    return length > 1e-4f ? d / length : Vector3(0.0f);
}
// The stick (x "Horizontal", y "Vertical") that walks the hero along the flat direction `way` as `camera`
// sees it: the larger axis at `pace`, the other in proportion; zero while the camera looks straight down.
inline engine::Vector2 StickTowards(const Vector3& way, const engine::Camera& camera, float pace = 1.0f) {
    const Vector3 forward = Flat(camera.transform()->forward());
    const Vector3 right = Flat(camera.transform()->right());
    if (engine::Magnitude(forward) <= 1e-3f || engine::Magnitude(right) <= 1e-3f)
        return engine::Vector2(0.0f);
    const float vertical = glm::dot(way, engine::Normalized(forward));
    const float horizontal = glm::dot(way, engine::Normalized(right));
    const float tilt = std::max({std::fabs(vertical), std::fabs(horizontal), 1e-3f});
    if (pace == 1.0f) return engine::Vector2(horizontal / tilt, vertical / tilt);
    return engine::Vector2(horizontal, vertical) * (pace / tilt);
}

// Nothing of `mask` within `distance` along the heading `yaw` from `from`.
inline bool Clear(const Vector3& from, float yaw, float distance, int mask) {
    return !engine::Physics::Raycast(from, Direction(yaw), distance, mask,
                                     engine::QueryTriggerInteraction::Ignore);
}

}  // namespace app::pilot
