// RaycastHit: what a ray or a sphere cast found: the point, the surface normal, the distance along the cast,
// the collider and the body it belongs to.
#pragma once

#include "engine/math/types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{
        0.0f};  // world point of the hit (on the surface; for sphere casts where the sphere touches)
    Vector3 normal{0.0f};  // unit surface normal at the hit, facing the cast's origin
    float distance =
        0.0f;  // metres from the origin along the direction (for sphere casts: the sphere centre)
    Collider* collider = nullptr;  // null: no hit

    Rigidbody* rigidbody() const;  // the collider's Rigidbody, or null
    // The body's transform and object when the collider belongs to a Rigidbody, else the collider's own.
    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
