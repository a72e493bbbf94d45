// 4x4 matrices for the transform hierarchy: building a translation-rotation-scale matrix, transforming
// points and directions, inverting, and splitting a world matrix back into position, rotation and scale.
#pragma once

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/types.h"

namespace engine {

// Scales, then rotates, then translates: T * R * S.
inline Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(Normalize(rotation));
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4{position, 1.0f};
    return m;
}

// Inverse of TRS(position, rotation, scale) without a general inversion; a zero scale component maps to 0.
inline Matrix4x4 InverseTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    const Vector3 invScale{inv(scale.x), inv(scale.y), inv(scale.z)};
    const Quaternion invRotation = Inverse(Normalize(rotation));
    Matrix4x4 m = glm::mat4_cast(invRotation);
    // Rows of the rotation part are scaled: S^-1 * R^-1.
    for (int c = 0; c < 3; ++c) m[c] = Vector4{Vector3{m[c]} * invScale, 0.0f};
    const Vector3 t = -(invScale * (invRotation * position));
    m[3] = Vector4{t, 1.0f};
    return m;
}

// General inverse (glm::inverse); singular matrices give non-finite values.
inline Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }

// Point transform with the perspective divide (works for projection matrices too).
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
    const Vector4 r = m * Vector4{p, 1.0f};
    return r.w != 0.0f && r.w != 1.0f ? Vector3{r} / r.w : Vector3{r};
}
// Point transform for affine matrices (no divide): translation applies.
inline Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) {
    return Vector3{m * Vector4{p, 1.0f}};
}
// Direction transform: rotation and scale, no translation.
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return glm::mat3(m) * v; }

// Translation part of an affine matrix.
inline Vector3 GetPosition(const Matrix4x4& m) { return Vector3{m[3]}; }

// Scale along each local axis: the lengths of the basis columns, x negated when the matrix mirrors. Lossy:
// a skewed matrix (non-uniform scale under a rotated child) has no exact scale.
inline Vector3 GetLossyScale(const Matrix4x4& m) {
    Vector3 s{Magnitude(Vector3{m[0]}), Magnitude(Vector3{m[1]}), Magnitude(Vector3{m[2]})};
    if (glm::determinant(glm::mat3(m)) < 0.0f) s.x = -s.x;
    return s;
}

// Rotation part of an affine matrix with scale and skew removed (Gram-Schmidt on the basis, keeping the
// forward axis exact); a degenerate basis falls back to what remains, or the identity.
inline Quaternion GetRotation(const Matrix4x4& m) {
    Vector3 z = Normalized(Vector3{m[2]});
    Vector3 y = Vector3{m[1]};
    if (z == kVec3Zero) return kQuatIdentity;
    y = Normalized(y - z * Dot(y, z));
    if (y == kVec3Zero) {
        Vector3 x = Vector3{m[0]};
        x = Normalized(x - z * Dot(x, z));
        if (x == kVec3Zero) return LookRotation(z);
        y = Cross(z, x);
    }
    return LookRotation(z, y);
}

// Splits an affine matrix into TRS parts: TRS(position, rotation, scale) gives m back when m has no skew.
inline void DecomposeTRS(const Matrix4x4& m, Vector3& position, Quaternion& rotation, Vector3& scale) {
    position = GetPosition(m);
    scale = GetLossyScale(m);
    Matrix4x4 unmirrored = m;
    if (scale.x < 0.0f) unmirrored[0] = -unmirrored[0];
    rotation = GetRotation(unmirrored);
}

}  // namespace engine
