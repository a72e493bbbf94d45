// Rigidbody: settings pushed to the Bullet body, state read from it, forces, moves and sleeping.
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "bullet_math.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "physics_world.h"

namespace engine {

using physics_detail::BodyState;
using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

namespace {
// Builds the body now if a rebuild is pending (getters that depend on the shape).
void EnsureBuilt(const BodyState* s) {
    // Const getters reach this too, so merely reading a value can run the pending rebuild. Without
    // a current world the state stays as it is.
    if (s && s->dirty)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Flush();
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Copies settings but no state_, so the copy has no Bullet body until its own Awake. The
// velocities come through the getters: a moving source hands on its present speed, not the one it
// started with.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      detectCollisions_(o.detectCollisions_),
      customCenterOfMass_(o.customCenterOfMass_),
      constraints_(o.constraints_),
      collisionMode_(o.collisionMode_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      centerOfMass_(o.centerOfMass_),
      initialVelocity_(o.velocity()),
      initialAngularVelocity_(o.angularVelocity()) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
    PhysicsWorld::Ensure();
    // The body is made once and outlives disabling, since OnDisable only unregisters it. From here
    // on the velocity getters read Bullet, and the initial values no longer count.
    if (!state_) {
        state_ = std::make_unique<BodyState>(*this);
        state_->bt->setLinearVelocity(ToBt(initialVelocity_));
        state_->bt->setAngularVelocity(ToBt(initialAngularVelocity_));
    }
}

void Rigidbody::OnEnable() { PhysicsWorld::Ensure().RegisterBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->UnregisterBody(*this);
}

void Rigidbody::PushSettings() {
    if (!state_) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->PushBodySettings(*state_);
}

void Rigidbody::SetMass(float kg) {
    // The floor keeps the mass above zero: Bullet treats a mass of 0 as static, and the next
    // change divides by the old mass.
    const float m = std::max(kg, 1e-7f);
    if (m == mass_) return;
    const float old = mass_;
    mass_ = m;
    if (!state_ || isKinematic_) return;
    // Same shape, new mass: scale the inertia along.
    btRigidBody* bt = state_->bt.get();
    // For a fixed shape inertia grows in step with mass. Going from 2 to 6 kg gives a factor of 3,
    // so (1, 2, 3) becomes (3, 6, 9).
    const btVector3 inertia = ToBt(state_->inertia) * (m / old);
    // The stored copy must follow, because inertiaTensor(), AddTorque and the next SetMass all
    // start from it.
    state_->inertia = FromBt(inertia);
    bt->setMassProps(m, inertia);
    // setMassProps changes only the local inverse inertia; this carries it into the world tensor
    // that torques use.
    bt->updateInertiaTensor();
    PushSettings();
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    PushSettings();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    PushSettings();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    PushSettings();
    // A sleeping body is not integrated, so without waking it a gravity change would not show
    // until something else touched it.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    PushSettings();
    if (!state_) return;
    // Frozen axes stop at once.
    btRigidBody* bt = state_->bt.get();
    // A factor is 0 on a frozen axis and 1 on a free one: velocity (3, 5, 0) with Y frozen becomes
    // (3, 0, 0). The settings have to be pushed first, as the factors are read back from the body.
    bt->setLinearVelocity(bt->getLinearVelocity() * bt->getLinearFactor());
    bt->setAngularVelocity(bt->getAngularVelocity() * bt->getAngularFactor());
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionMode_ = mode;
    PushSettings();
}

Vector3 Rigidbody::centerOfMass() const {
    // A custom centre needs no build. The computed one depends on the shape, so a pending rebuild
    // runs before it is read.
    if (customCenterOfMass_) return centerOfMass_;
    EnsureBuilt(state_.get());
    return state_ ? state_->comLocal : Vector3(0.0f);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    if (!t) return Vector3(0.0f);
    // Only rotation and position are applied, not scale: an unrotated object at (10, 0, 0) with
    // centre (0, 1, 0) gives (10, 1, 0) at whatever scale.
    return t->position() + t->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
    EnsureBuilt(state_.get());
    if (!state_ || isKinematic_) return Vector3(0.0f);
    return state_->inertia;
}

Vector3 Rigidbody::velocity() const {
    return state_ ? FromBt(state_->bt->getLinearVelocity()) : initialVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!state_) {
        initialVelocity_ = v;
        return;
    }
    btRigidBody* bt = state_->bt.get();
    // The factor drops the parts along frozen axes, so a direct write cannot get round the
    // constraints.
    bt->setLinearVelocity(ToBt(v) * bt->getLinearFactor());
    // Setting zero does not wake the body, so code that stops it every frame still lets it sleep.
    if (!isKinematic_ && v != Vector3(0.0f)) bt->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? FromBt(state_->bt->getAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!state_) {
        initialAngularVelocity_ = w;
        return;
    }
    btRigidBody* bt = state_->bt.get();
    bt->setAngularVelocity(ToBt(w) * bt->getAngularFactor());
    if (!isKinematic_ && w != Vector3(0.0f)) bt->activate();
}

Vector3 Rigidbody::position() const {
    const Transform* t = transform();
    return t ? t->position() : Vector3(0.0f);
}

void Rigidbody::SetPosition(const Vector3& p) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // A registered body is moved through the world, with its present rotation passed along so that
    // only the position changes. Otherwise the transform alone is set.
    if (w && state_ && state_->registered)
        w->TeleportBody(*state_, p, rotation());
    else if (transform())
        transform()->SetPosition(p);
}

Quaternion Rigidbody::rotation() const {
    const Transform* t = transform();
    return t ? t->rotation() : kQuatIdentity;
}

void Rigidbody::SetRotation(const Quaternion& q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && state_ && state_->registered)
        w->TeleportBody(*state_, position(), q);
    else if (transform())
        transform()->SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!state_ || !state_->registered) {
        if (transform()) transform()->SetPosition(p);
        return;
    }
    // Only records the target; the transform does not change during this call. A second call
    // before the target is used replaces the first, and a pending rotation is kept separately.
    state_->hasMovePosition = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!state_ || !state_->registered) {
        if (transform()) transform()->SetRotation(q);
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = Normalize(q);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!state_) return initialVelocity_;
    const btRigidBody* bt = state_->bt.get();
    // Bullet expects the offset from the centre of mass and returns v + w x r. With v = 0, w = (0,
    // 0, 2) and r = (1, 0, 0) the result is (0, 2, 0).
    return FromBt(bt->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    const Transform* t = transform();
    return GetPointVelocity(t ? t->TransformPoint(localPoint) : localPoint);
}

bool Rigidbody::IsSleeping() const {
    // Kinematic bodies and bodies outside the world report false, whatever their activation state.
    return state_ && state_->inWorld && !isKinematic_ && state_->bt->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!state_ || isKinematic_) return;
    btRigidBody* bt = state_->bt.get();
    // Clearing the velocities first means the body wakes at rest instead of resuming its old
    // motion.
    bt->setLinearVelocity(btVector3(0, 0, 0));
    bt->setAngularVelocity(btVector3(0, 0, 0));
    bt->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The true forces activation; without it Bullet ignores the call for static and kinematic
    // objects.
    if (state_) state_->bt->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    EnsureBuilt(state_.get());  // a pending mass or kinematic change takes effect first
    btRigidBody* bt = state_->bt.get();
    const btVector3 f = ToBt(force);
    // Force and Acceleration are summed up by Bullet and act over the step; Impulse and
    // VelocityChange alter the velocity at once. On 2 kg, an Impulse of 10 adds 5 m/s, while a
    // VelocityChange of 10 adds 10.
    switch (mode) {
        case ForceMode::Force:
            bt->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's later division by it.
            bt->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            bt->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity skips the masking that Bullet's apply calls do, so the linear
            // factor is applied by hand.
            bt->setLinearVelocity(bt->getLinearVelocity() + f * bt->getLinearFactor());
            break;
    }
    bt->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    EnsureBuilt(state_.get());
    btRigidBody* bt = state_->bt.get();
    const btVector3 t = ToBt(torque);
    // Torque for a wanted angular acceleration: the world inertia tensor times it.
    auto inertiaTimes = [&](const btVector3& alpha) {
        const btMatrix3x3& basis = bt->getWorldTransform().getBasis();
        // In Bullet, vector times matrix multiplies by the transpose, which for a rotation is the
        // inverse.
        const btVector3 local = alpha * basis;  // into body axes
        // Multiplies per component, which is valid only in body axes, where the inertia is
        // diagonal. Unrotated, inertia (1, 2, 3) and acceleration (0, 5, 0) need torque (0, 10,
        // 0).
        const btVector3 scaled = local * ToBt(state_->inertia);
        return basis * scaled;
    };
    switch (mode) {
        case ForceMode::Force:
            bt->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            bt->applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            bt->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            bt->setAngularVelocity(bt->getAngularVelocity() + t * bt->getAngularFactor());
            break;
    }
    bt->activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    EnsureBuilt(state_.get());
    btRigidBody* bt = state_->bt.get();
    // The lever arm starts at the centre of mass, so a force aimed through that centre causes no
    // spin. An arm of (1, 0, 0) with force (0, 10, 0) gives torque (0, 0, 10).
    const btVector3 rel = ToBt(worldPoint - worldCenterOfMass());
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            bt->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            bt->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            bt->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels in the linear part; the turning part still goes through the inertia
            // tensor.
            bt->applyImpulse(f * mass_, rel);
            break;
    }
    bt->activate();
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    EnsureBuilt(state_.get());
    const Vector3 com = worldCenterOfMass();
    // Distance to the nearest point of the body's colliders' bounds.
    bool any = false;
    Bounds box;
    for (const Collider* c : state_->solids) {
        const Bounds b = c->bounds();
        // The first bounds replace the box, so the contents of a default Bounds never enter the
        // union.
        if (!any)
            box = b;
        else
            box.Encapsulate(b);
        any = true;
    }
    const float distance =
        any ? std::sqrt(box.SqrDistance(explosionPosition)) : Distance(com, explosionPosition);
    float magnitude = explosionForce;
    if (explosionRadius > 0.0f) {
        // Bodies at or beyond the radius are left alone and not woken. A radius of zero or less
        // skips this test and the falloff, giving full strength at every distance.
        if (distance >= explosionRadius) return;
        // Linear falloff: force 100 with radius 10 at distance 4 gives 60.
        magnitude *= 1.0f - distance / explosionRadius;
    }
    // Lowering the apparent source tilts the push upwards, while the falloff still uses the real
    // position. A source at the origin, a centre at (3, 0, 0) and a modifier of 4 give direction
    // (0.6, 0.8, 0).
    const Vector3 apparent = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 dir = com - apparent;
    const float len = Magnitude(dir);
    // With source and centre nearly coincident there is no usable direction; up avoids dividing by
    // almost zero.
    dir = len > 1e-6f ? dir / len : kVec3Up;
    AddForce(dir * magnitude, mode);
}

REFLECT_DEFINE(Rigidbody)

}  // namespace engine
