// RaycastHit and Collision: the body, transform and object behind a hit collider.
#include "engine/physics/raycast_hit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// The body wins over the collider, so a hit on a child collider of a larger body yields the body's
// transform, not the child's. With neither, the result is null, and both gameObject getters pass
// that null on.
Transform* TransformOf(Collider* c, Rigidbody* rb) {
    if (rb) return rb->transform();
    return c ? c->transform() : nullptr;
}
}  // namespace

// A hit without a collider has no body either, which makes transform() and gameObject() null for a
// miss.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return TransformOf(collider, rigidbody()); }
GameObject* RaycastHit::gameObject() const {
    Transform* t = transform();
    return t ? t->gameObject() : nullptr;
}

GameObject* Collision::gameObject() const {
    Transform* t = transform();
    return t ? t->gameObject() : nullptr;
}
Transform* Collision::transform() const { return TransformOf(collider, rigidbody); }

}  // namespace engine
