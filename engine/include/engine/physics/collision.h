// Collision and ContactPoint: what OnCollisionEnter/Stay/Exit receive: the other collider and its body, the
// relative velocity at the start of the step, and the contact points with normals pointing towards this
// collider (away from the other one).
#pragma once

#include <vector>

#include "engine/math/types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};      // world point between the two surfaces
    Vector3 normal{0.0f};     // unit, from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its Rigidbody, or null for a static collider
    // Velocity of the other body minus this one's (m/s) at the start of the step: the speed of impact.
    Vector3 relativeVelocity{0.0f};
    // Sum of the impulses (N·s) the solver applied at the contacts this step, as received by this body.
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

    // The other body's object and transform, or the other collider's when it has no Rigidbody.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
