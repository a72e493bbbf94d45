// Collider family: registration with the world, settings, bounds and closest points of the primitive
// shapes, and the triangle mesh's validation.
#include "engine/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "bullet_math.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "physics_world.h"

namespace engine {

using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::ShapeDesc;
using physics_detail::ToBt;

// ---- Collider ------------------------------------------------------------------------------------------

Collider::Collider() = default;
// The copy takes the settings but not state_, so it starts unregistered and gets a ColliderState
// of its own in Awake.
Collider::Collider(const Collider& o) : Component(o), isTrigger_(o.isTrigger_), material_(o.material_) {}
Collider::~Collider() = default;

void Collider::Awake() {
    PhysicsWorld::Ensure();
    if (!state_) state_ = std::make_unique<ColliderState>(*this);
}

void Collider::OnEnable() { PhysicsWorld::Ensure().RegisterCollider(*this); }

// Uses Current() where OnEnable uses Ensure(): disabling a collider when no world exists does
// nothing instead of creating one.
void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->UnregisterCollider(*this);
}

// Shared tail of the setters. Before Awake there is no state to mark, so the setter only stores
// its field; afterwards the flag is raised first and the world is told second, so the world
// already sees the shape as dirty when it is called.
void Collider::ShapeChanged() {
    if (!state_) return;
    state_->shapeDirty = true;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& m) {
    material_ = m;
    ShapeChanged();
}

// For a registered collider the binding held in its state decides, and a null body there means no
// rigidbody. Otherwise the hierarchy is searched upwards, starting at the collider's own object,
// so the nearest Rigidbody wins.
Rigidbody* Collider::attachedRigidbody() const {
    if (state_ && state_->registered) return state_->body ? state_->body->owner : nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Bounds Collider::bounds() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && state_ && state_->registered) {
        // Flush comes before the shape and pose are read, so the shape pointer is tested only
        // after pending work has run.
        w->Flush();
        btTransform pose;
        if (state_->shape && w->ShapeWorldTransform(*this, pose)) {
            btVector3 mn, mx;
            state_->shape->getAabb(pose, mn, mx);
            return Bounds::FromMinMax(FromBt(mn), FromBt(mx));
        }
    }
    // An unregistered or shapeless collider gives a zero-size box at its transform's position, or
    // at the origin when it has no transform.
    return Bounds(transform() ? transform()->position() : Vector3(0.0f), Vector3(0.0f));
}

// Fallback for shapes without an override: the answer lies on the axis-aligned world box, which
// for a rotated or curved shape can be off the real surface.
Vector3 Collider::ClosestPoint(const Vector3& position) const { return ClosestPointOnBounds(position); }

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
}

// Tests this collider alone, so layers and the trigger flag play no part. The negated comparison
// on maxDistance also turns away NaN, and hit is left untouched whenever the result is false.
bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                       float maxDistance) const {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w || !state_ || !state_->registered || Magnitude(direction) < 1e-9f || !(maxDistance > 0.0f))
        return false;
    w->Flush();
    btTransform pose;
    if (!state_->shape || !w->ShapeWorldTransform(*this, pose)) return false;
    const Vector3 dir = Normalized(direction);
    // An infinite length would make the end point infinite, or NaN along axes where dir is 0, so
    // the world's reach from the origin replaces it.
    const float length = std::isfinite(maxDistance) ? maxDistance : w->QueryReach(ToBt(origin));
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    // A collider with the Own role has its own Bullet object; otherwise the body's object stands
    // in. The shape and pose handed to the test are still this collider's, so the other shapes of
    // the body cannot be hit.
    const btCollisionObject* obj =
        state_->role == ColliderState::Role::Own ? state_->bt.get() : state_->body->bt.get();
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(obj), state_->shape.get(), pose, cb);
    // A fraction of 0 means the ray began on or inside the shape, which counts as a miss here as
    // it does in the scene queries.
    if (!cb.hasHit() || cb.m_closestHitFraction <= 0.0f) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(FromBt(cb.m_hitNormalWorld));
    // The fraction is relative to the cast length and dir is a unit vector, so 0.25 of a length of
    // 40 gives a distance of 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

// ---- Primitive shapes ----------------------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& s) {
    // Sizes are kept non-negative: (-2, 1, 1) is stored as (2, 1, 1).
    size_ = glm::abs(s);
    ShapeChanged();
}
void BoxCollider::DescribeShape(ShapeDesc& out) const {
    out.type = ShapeDesc::Type::Box;
    out.center = center_;
    out.size = size_;
}
// Works from the transform alone, so it needs neither registration nor a flush. The point is
// turned into the box's axes but not unscaled; the scale goes into the half extents instead, which
// keeps the clamp in world units. With size (2, 2, 2) and scale (3, 1, 1) the half extents are (3,
// 1, 1), and local (5, 0.5, 0) clamps to (3, 0.5, 0).
Vector3 BoxCollider::ClosestPoint(const Vector3& p) const {
    const Transform* t = transform();
    if (!t) return p;
    const Vector3 c = t->TransformPoint(center_);
    const Quaternion q = t->rotation();
    const Vector3 he = glm::abs(size_ * t->lossyScale()) * 0.5f;
    const Vector3 local = Inverse(q) * (p - c);
    const Vector3 clamped = glm::clamp(local, -he, he);
    // A point inside is returned as given, without the rounding of a trip through the rotation.
    return clamped == local ? p : c + q * clamped;
}

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}
void SphereCollider::DescribeShape(ShapeDesc& out) const {
    out.type = ShapeDesc::Type::Sphere;
    out.center = center_;
    out.radius = radius_;
}
Vector3 SphereCollider::ClosestPoint(const Vector3& p) const {
    const Transform* t = transform();
    if (!t) return p;
    const Vector3 s = glm::abs(t->lossyScale());
    const Vector3 c = t->TransformPoint(center_);
    // The largest axis scales the radius, since a sphere cannot be stretched: radius 0.5 under
    // scale (1, 2, 3) becomes 1.5.
    const float r = radius_ * std::max({s.x, s.y, s.z});
    const Vector3 d = p - c;
    const float len = Magnitude(d);
    // The inside test also covers a point exactly at the centre, where the division would be by
    // zero.
    return len <= r ? p : c + d * (r / len);
}

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // direction_ is used as a vector index in ClosestPoint, so a bad axis is refused and the
    // previous one stays.
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider on '{}': direction must be 0, 1 or 2 (got {})", name(), axis);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}
void CapsuleCollider::DescribeShape(ShapeDesc& out) const {
    out.type = ShapeDesc::Type::Capsule;
    out.center = center_;
    out.radius = radius_;
    out.height = height_;
    out.direction = direction_;
}
// Treats the capsule as a segment with a radius: finds the nearest point on the segment, then
// moves from it towards p by at most the radius.
Vector3 CapsuleCollider::ClosestPoint(const Vector3& p) const {
    const Transform* t = transform();
    if (!t) return p;
    const Vector3 s = glm::abs(t->lossyScale());
    const int axis = direction_;
    // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0. The larger of
    // their scales applies to the radius.
    const float r = radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The height includes both caps, so height 2 with radius 0.5 at scale 1 leaves a half segment
    // of 0.5. A height below the diameter gives 0, which makes the shape a sphere and keeps the
    // clamp range below from turning inside out.
    const float half = std::max(height_ * s[axis] * 0.5f - r, 0.0f);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 c = t->TransformPoint(center_);
    const Vector3 a = t->rotation() * localAxis;
    const float along = std::clamp(Dot(p - c, a), -half, half);
    const Vector3 onSegment = c + a * along;
    const Vector3 d = p - onSegment;
    const float len = Magnitude(d);
    return len <= r ? p : onSegment + d * (r / len);
}

// ---- Triangle mesh -------------------------------------------------------------------------------------

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    const std::string who = gameObject() ? gameObject()->Path() : std::string("(unattached)");
    // Either failed check empties both arrays and still reaches ShapeChanged, so a rejected mesh
    // replaces the previous one instead of leaving it in place.
    if (indices.size() % 3 != 0) {
        Debug::LogError(
            "MeshCollider on '{}': {} indices is not a whole number of triangles; the mesh is left empty",
            who, indices.size());
        vertices.clear();
        indices.clear();
    }
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            Debug::LogError(
                "MeshCollider on '{}': index {} is beyond the {} vertices; the mesh is left empty", who, i,
                vertices.size());
            vertices.clear();
            indices.clear();
            // The loop has to end here, because clearing indices invalidates the iterators it runs
            // on.
            break;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::DescribeShape(ShapeDesc& out) const {
    out.type = ShapeDesc::Type::Mesh;
    // These are pointers to the collider's own arrays, not copies: they must not outlive the
    // collider, and SetMesh changes what they point at.
    out.vertices = &vertices_;
    out.indices = &indices_;
}

REFLECT_DEFINE(PhysicMaterial)
REFLECT_DEFINE(Collider)
REFLECT_DEFINE(BoxCollider)
REFLECT_DEFINE(SphereCollider)
REFLECT_DEFINE(CapsuleCollider)
REFLECT_DEFINE(MeshCollider)

}  // namespace engine
