// Basic math types of the engine (GLM underneath) and the named constants every module uses.
// Axes: +X right, +Y up, +Z forward; rotations are unit quaternions, right-hand rule about each axis.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructor order is (w, x, y, z)
using Matrix4x4 = glm::mat4;   // column-major: m[column][row]
using Color = glm::vec4;       // r, g, b, a in 0..1

inline constexpr Vector2 kVec2Zero{0.0f, 0.0f};
inline constexpr Vector2 kVec2One{1.0f, 1.0f};

inline constexpr Vector3 kVec3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVec3One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 kVec3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kVec3Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 kVec3Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVec3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kVec3Back{0.0f, 0.0f, -1.0f};

inline constexpr Quaternion kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};  // w = 1

inline const Matrix4x4 kMat4Identity{1.0f};

}  // namespace engine
