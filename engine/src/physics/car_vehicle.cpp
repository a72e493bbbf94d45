// CarVehicle: wheel set-up from the WheelColliders, per-step inputs, the wheel rays and the state read back.
#include "car_vehicle.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

#include <algorithm>
#include <cmath>

#include "bullet_math.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"

namespace engine::physics_detail {

namespace {
// Simulates the wheels of one car on top of Bullet's raycast vehicle. Rebuild makes one Bullet
// wheel per collider, and the other methods rely on the same index in wheels_, m_wheelInfo,
// ground_ and the lists of last controls. PushInputs copies settings and controls in,
// updateVehicle casts the rays and applies suspension, friction and spin, and PullState writes
// contact, speed and pose back to the colliders. The rays use a callback that decides what counts
// as ground and remembers the collider it hit.
constexpr float kRollInfluence = 0.1f;       // sideways grip acts low on the body: cars rarely roll over
constexpr float kRollingResistance = 0.06f;  // × wheelDampingRate: share of the wheel load (0.015 by default)
constexpr float kMaxSuspensionForceG = 20.0f;  // per wheel, in multiples of the car's weight
constexpr float kTwoPi = 6.28318530718f;

// Tyres find nothing to roll on in water: a car driven into it sinks onto its body.
bool OnWater(const Collider& c) {
    const GameObject* g = c.gameObject();
    return g && g->layer() == kWaterLayer;
}

struct WheelRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    WheelRayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world,
                     const BodyState& car, const WheelCollider& wheel)
        : ClosestRayResultCallback(from, to), world(world), car(car), wheel(wheel) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on large ground boxes
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* po = static_cast<const PhysObject*>(obj->getUserPointer());
        if (!po || po->placeholder || po->trigger || !obj->hasContactResponse()) return false;
        return po->body != &car;  // never the car's own colliders
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index as the triangle index; -1 means
        // there is no such information.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction ignores the hit without shortening the ray, so ground
        // behind it can still be found.
        if (!c || c->isTrigger() || !world.PairAllowed(wheel, *c) || OnWater(*c)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const PhysicsWorld& world;
    const BodyState& car;
    const WheelCollider& wheel;
    Collider* hit = nullptr;
};

// The exact first crossing of the segment from -> to with a box (world placement `world`), as a fraction of
// the segment, and the normal of the face it enters by; false when the segment misses or starts inside
// (a wheel whose ray starts inside a box does not stand on it). Bullet's general convex ray cast finds the
// same face to within a millimetre by iterating; boxes are nearly everything a wheel rolls on.
bool RayIntoBox(const btVector3& from, const btVector3& to, const btTransform& world, const btBoxShape& box,
                btScalar& fraction, btVector3& normal) {
    const btTransform inv = world.inverse();
    const btVector3 a = inv(from), d = inv(to) - a;
    const btVector3 he = box.getHalfExtentsWithMargin();
    btScalar enter = 0.0f, leave = 1.0f;
    int axis = -1;
    btScalar side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (a[i] < -he[i] || a[i] > he[i]) return false;
            continue;
        }
        const btScalar s = d[i] > 0.0f ? -1.0f : 1.0f;  // the face the segment can enter by
        const btScalar tNear = (s * he[i] - a[i]) / d[i], tFar = (-s * he[i] - a[i]) / d[i];
        if (tNear > enter) {
            enter = tNear;
            axis = i;
            side = s;
        }
        leave = std::min(leave, tFar);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[axis] = side;
    fraction = enter;
    normal = world.getBasis() * local;
    return true;
}

// The broadphase walk of one wheel ray: the same objects Bullet's world ray test visits, boxes tested
// exactly here and every other shape through Bullet.
struct WheelRayWalk final : btBroadphaseRayCallback {
    WheelRayWalk(const btVector3& from, const btVector3& to, WheelRayCallback& cb)
        : from(from),
          to(to),
          fromT(btQuaternion::getIdentity(), from),
          toT(btQuaternion::getIdentity(), to),
          cb(cb) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0.0f) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar fraction = 1.0f;
            btVector3 normal;
            if (RayIntoBox(from, to, obj->getWorldTransform(), *static_cast<const btBoxShape*>(shape),
                           fraction, normal) &&
                fraction < cb.m_closestHitFraction) {
                btCollisionWorld::LocalRayResult r(obj, nullptr, normal, fraction);
                cb.addSingleResult(r, true);
            }
        } else {
            btCollisionWorld::rayTestSingle(fromT, toT, obj, shape, obj->getWorldTransform(), cb);
        }
        return true;
    }
    btVector3 from, to;
    btTransform fromT, toT;
    WheelRayCallback& cb;
};
}  // namespace

CarVehicle::CarVehicle(PhysicsWorld& world, BodyState& body)
    : btRaycastVehicle(btVehicleTuning(), body.bt.get(), &raycaster_), world_(world), body_(body) {
    // castRay reaches the world and the car's body through this pointer, so it must be set before
    // the first step.
    raycaster_.car = this;
    setCoordinateSystem(0, 1, 2);  // right = X, up = Y, forward = Z
}

CarVehicle::~CarVehicle() = default;

// Starts from scratch, so wheel spin and the last controls are lost. Connection point, direction
// and axle are taken relative to the chassis at this moment; a wheel moved against the body later
// is not followed until the next Rebuild.
void CarVehicle::Rebuild(const std::vector<WheelCollider*>& wheels) {
    wheels_ = wheels;
    m_wheelInfo.clear();
    ground_.assign(wheels.size(), nullptr);
    lastSteer_.assign(wheels.size(), 0.0f);
    lastBrake_.assign(wheels.size(), 0.0f);
    const btTransform toChassis = body_.bt->getWorldTransform().inverse();
    btVehicleTuning tuning;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& w = *wheels[i];
        const Transform* t = w.transform();
        const Quaternion rot = t->rotation();
        const btVector3 connection = toChassis(ToBt(t->position() + rot * w.center));
        const btVector3 down = toChassis.getBasis() * ToBt(rot * kVec3Down);
        // Bullet rolls along up × axle, so the axle points to the wheel's left for +Z to be forward.
        const btVector3 axle = toChassis.getBasis() * ToBt(rot * kVec3Left);
        const float travel = std::max(w.suspensionDistance, 0.0f);
        // A target of 0 rests at full travel and a target of 1 at none: a travel of 0.3 with
        // target 0.5 rests at 0.15.
        const float rest = travel * (1.0f - Mathf::Clamp01(w.suspensionSpring.targetPosition));
        addWheel(connection, down, axle, rest, std::max(w.radius, 0.01f), tuning, i < 2);
        w.index_ = static_cast<int>(i);
        w.hasPose_ = false;
    }
}

// Copies the collider settings on each call, so a change to them takes effect without a Rebuild.
// dt must be the length of the coming step, because the brake values are impulses.
void CarVehicle::PushInputs(float dt) {
    const float invMass = body_.bt->getInvMass();
    // A body that cannot be moved has an inverse mass of 0; using a mass of 1 then avoids a
    // division by zero.
    const float chassisMass = invMass > 0.0f ? 1.0f / invMass : 1.0f;
    bool wake = false;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const WheelCollider& w = *wheels_[i];
        btWheelInfo& info = m_wheelInfo[static_cast<int>(i)];
        const float radius = std::max(w.radius, 0.01f);
        const float travel = std::max(w.suspensionDistance, 0.0f);
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = travel * (1.0f - Mathf::Clamp01(w.suspensionSpring.targetPosition));
        info.m_maxSuspensionTravelCm = travel * 100.0f;
        // Bullet's spring and damper are per unit of chassis mass.
        info.m_suspensionStiffness = std::max(w.suspensionSpring.spring, 0.0f) / chassisMass;
        info.m_wheelsDampingCompression = std::max(w.suspensionSpring.damper, 0.0f) / chassisMass;
        info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
        // Bullet limits a wheel's combined push to this factor times its load.
        info.m_frictionSlip = std::max(w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness, 0.0f);
        info.m_rollInfluence = kRollInfluence;
        info.m_maxSuspensionForce = chassisMass * 9.81f * kMaxSuspensionForceG;
        const float steer = w.steerAngle * Mathf::Deg2Rad;
        const float brake = std::max(w.brakeTorque, 0.0f);
        info.m_steering = steer;
        // Bullet ignores the brake of a wheel that has engine force, so braking sets that force to
        // zero and wins over the motor.
        if (brake > 0.0f) {
            // Bullet's brake is the largest rolling impulse per step.
            info.m_engineForce = 0.0f;
            // Torque over radius is a force, and times dt an impulse: 1000 / 0.5 * 0.02 = 40.
            info.m_brake = brake / radius * dt;
        } else {
            info.m_engineForce = w.motorTorque / radius;
            // A coasting wheel gets a light brake in proportion to the load left from the last
            // step. A load of 4000 with a damping rate of 0.25 gives 4000 * 0.015 = 60, times a dt
            // of 0.02 = 1.2.
            info.m_brake = w.motorTorque == 0.0f ? kRollingResistance * std::max(w.wheelDampingRate, 0.0f) *
                                                       std::max(info.m_wheelsSuspensionForce, 0.0f) * dt
                                                 : 0.0f;
        }
        // A driven wheel keeps the car awake; a parked car wakes when its controls change.
        if ((w.motorTorque != 0.0f && brake == 0.0f) || steer != lastSteer_[i] || brake != lastBrake_[i])
            wake = true;
        // Kept for the next call, so a steadily held brake or steering angle does not keep waking
        // the car.
        lastSteer_[i] = steer;
        lastBrake_[i] = brake;
    }
    if (wake) body_.bt->activate();
}

void CarVehicle::updateAction(btCollisionWorld*, btScalar step) {
    if (!body_.bt->isActive()) return;  // a parked car costs nothing and does not creep
    updateVehicle(step);
}

void CarVehicle::updateVehicle(btScalar step) {
    const int n = getNumWheels();
    for (int i = 0; i < n; ++i) updateWheelTransform(i, false);
    for (int i = 0; i < n; ++i) CastWheel(i);
    updateSuspension(step);
    btRigidBody* chassis = getRigidBody();
    for (int i = 0; i < n; ++i) {
        btWheelInfo& wheel = m_wheelInfo[i];
        if (!wheel.m_raycastInfo.m_isInContact) continue;
        const btScalar force = std::min(wheel.m_wheelsSuspensionForce, wheel.m_maxSuspensionForce);
        const btVector3 impulse = wheel.m_raycastInfo.m_contactNormalWS * force * step;
        chassis->applyImpulse(impulse,
                              wheel.m_raycastInfo.m_contactPointWS - chassis->getCenterOfMassPosition());
        // The ground body carries the wheel's load.
        auto* ground = static_cast<btRigidBody*>(wheel.m_raycastInfo.m_groundObject);
        if (ground && !ground->isStaticOrKinematicObject()) {
            ground->applyImpulse(-impulse,
                                 wheel.m_raycastInfo.m_contactPointWS - ground->getCenterOfMassPosition());
            ground->activate();
        }
    }
    TyreFriction(step);
    // Wheel spin from the speed over the ground.
    for (int i = 0; i < n; ++i) {
        btWheelInfo& wheel = m_wheelInfo[i];
        if (wheel.m_raycastInfo.m_isInContact) {
            btVector3 vel = chassis->getVelocityInLocalPoint(wheel.m_raycastInfo.m_hardPointWS -
                                                             chassis->getCenterOfMassPosition());
            if (auto* ground = static_cast<btRigidBody*>(wheel.m_raycastInfo.m_groundObject))
                vel -= ground->getVelocityInLocalPoint(wheel.m_raycastInfo.m_contactPointWS -
                                                       ground->getCenterOfMassPosition());
            const btTransform& chassisTrans = getChassisWorldTransform();
            btVector3 fwd(chassisTrans.getBasis()[0][getForwardAxis()],
                          chassisTrans.getBasis()[1][getForwardAxis()],
                          chassisTrans.getBasis()[2][getForwardAxis()]);
            fwd -= wheel.m_raycastInfo.m_contactNormalWS * fwd.dot(wheel.m_raycastInfo.m_contactNormalWS);
            wheel.m_deltaRotation = fwd.dot(vel) * step / wheel.m_wheelsRadius;
        }
        wheel.m_rotation += wheel.m_deltaRotation;
        if (!wheel.m_raycastInfo.m_isInContact) wheel.m_deltaRotation *= 0.99f;  // spins down in the air
    }
}

// The tyres' grip for one step. Sideways each wheel resists sliding along its axle (a bilateral contact);
// along its rolling direction it pushes with the motor, or holds back up to its brake (rolling friction
// towards no slip, shared over the wheels on the ground). Together the two are limited by the wheel's
// load times its friction: a wheel that asks for more slides, and both of its impulses shrink by the same
// factor (its skid). Bullet's own step leaves the limit out for a wheel with no sideways impulse at all,
// so a car braking dead straight on flat ground would stop harder than any tyre can grip and tip onto its
// nose; here every sliding wheel is limited.
void CarVehicle::TyreFriction(btScalar step) {
    const int n = getNumWheels();
    forward_.assign(static_cast<size_t>(n), btVector3(0, 0, 0));
    pushForward_.assign(static_cast<size_t>(n), 0.0f);
    pushSide_.assign(static_cast<size_t>(n), 0.0f);
    btRigidBody* chassis = getRigidBody();
    const int right = getRightAxis(), up = getUpAxis();
    int onGround = 0;
    for (int i = 0; i < n; ++i)
        if (m_wheelInfo[i].m_raycastInfo.m_groundObject) ++onGround;
    for (int i = 0; i < n; ++i) {
        btWheelInfo& w = m_wheelInfo[i];
        w.m_skidInfo = 1.0f;
        auto* ground = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
        if (!ground) continue;
        const btMatrix3x3& basis = getWheelTransformWS(i).getBasis();
        const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
        btVector3 axle = -btVector3(basis[0][right], basis[1][right], basis[2][right]);
        axle = (axle - normal * axle.dot(normal)).normalized();
        const btVector3 forward = normal.cross(axle).normalized();
        forward_[static_cast<size_t>(i)] = forward;
        const btVector3& at = w.m_raycastInfo.m_contactPointWS;
        btScalar side = 0.0f;
        resolveSingleBilateral(*chassis, at, *ground, at, 0.0f, axle, side, step);
        btScalar push = 0.0f;
        if (!btFuzzyZero(w.m_engineForce)) {
            push = w.m_engineForce * step;
        } else {
            // The impulse that stops the contact sliding along `forward`, within the brake.
            const btScalar denominator = chassis->computeImpulseDenominator(at, forward) +
                                         ground->computeImpulseDenominator(at, forward);
            const btVector3 slip = chassis->getVelocityInLocalPoint(at - chassis->getCenterOfMassPosition()) -
                                   ground->getVelocityInLocalPoint(at - ground->getCenterOfMassPosition());
            const btScalar stop = -forward.dot(slip) / denominator / static_cast<btScalar>(onGround);
            push = std::clamp(stop, -w.m_brake, w.m_brake);
        }
        const btScalar grip = w.m_wheelsSuspensionForce * step * w.m_frictionSlip;
        const btScalar x = push * 0.5f, y = side;  // Bullet weighs the rolling direction half
        const btScalar asked = std::sqrt(x * x + y * y);
        if (asked > grip) {
            w.m_skidInfo = asked > 0.0f ? grip / asked : 1.0f;
            push *= w.m_skidInfo;
            side *= w.m_skidInfo;
        }
        pushForward_[static_cast<size_t>(i)] = push;
        pushSide_[static_cast<size_t>(i)] = side;
    }
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& w = m_wheelInfo[i];
        auto* ground = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
        const btVector3& at = w.m_raycastInfo.m_contactPointWS;
        btVector3 arm = at - chassis->getCenterOfMassPosition();
        const bool movingGround = ground && !ground->isStaticOrKinematicObject();
        if (const btScalar push = pushForward_[static_cast<size_t>(i)]; push != 0.0f) {
            const btVector3 impulse = forward_[static_cast<size_t>(i)] * push;
            chassis->applyImpulse(impulse, arm);
            if (movingGround)
                ground->applyImpulse(-impulse * (chassis->getInvMass() / ground->getInvMass()),
                                     at - ground->getCenterOfMassPosition());
        }
        if (const btScalar side = pushSide_[static_cast<size_t>(i)]; side != 0.0f) {
            const btVector3 impulse = w.m_raycastInfo.m_wheelAxleWS * side;
            arm[up] *= w.m_rollInfluence;  // sideways grip acts low on the body
            chassis->applyImpulse(impulse, arm);
            if (movingGround)
                ground->applyImpulse(-impulse * (chassis->getInvMass() / ground->getInvMass()),
                                     at - ground->getCenterOfMassPosition());
        }
    }
}

// Casts a ray along the suspension and stores the contact for the later steps. The ray is travel +
// radius long, which is how far the tyre reaches when fully extended.
void CarVehicle::CastWheel(int index) {
    btWheelInfo& wheel = m_wheelInfo[index];
    WheelCollider& wc = *wheels_[static_cast<size_t>(index)];
    const float travel = std::max(wc.suspensionDistance, 0.0f);
    const float radius = wheel.m_wheelsRadius;
    const float rayLength = travel + radius;
    const btVector3 source = wheel.m_raycastInfo.m_hardPointWS;
    const btVector3 target = source + wheel.m_raycastInfo.m_wheelDirectionWS * rayLength;
    raycaster_.wheel = &wc;
    raycaster_.hitCollider = nullptr;
    btVehicleRaycaster::btVehicleRaycasterResult result;
    void* object = raycaster_.castRay(source, target, result);
    wheel.m_raycastInfo.m_groundObject = nullptr;
    ground_[static_cast<size_t>(index)] = nullptr;
    if (!object) {
        wheel.m_raycastInfo.m_isInContact = false;
        wheel.m_raycastInfo.m_suspensionLength = travel;  // hanging at full extension
        // The contact fields describe a fully extended wheel on imagined ground, so no values of
        // an earlier contact are left in them.
        wheel.m_raycastInfo.m_contactPointWS = target;
        wheel.m_raycastInfo.m_contactNormalWS = -wheel.m_raycastInfo.m_wheelDirectionWS;
        wheel.m_suspensionRelativeVelocity = 0.0f;
        wheel.m_clippedInvContactDotSuspension = 1.0f;
        return;
    }
    ground_[static_cast<size_t>(index)] = raycaster_.hitCollider;
    const float hitDistance = result.m_distFraction * rayLength;
    wheel.m_raycastInfo.m_isInContact = true;
    wheel.m_raycastInfo.m_groundObject = object;
    wheel.m_raycastInfo.m_contactNormalWS = result.m_hitNormalInWorld;
    wheel.m_raycastInfo.m_contactPointWS = result.m_hitPointInWorld;
    // With travel 0.3 and radius 0.4, a hit at fraction 0.8 is 0.56 away and leaves a length of
    // 0.16. The clamp covers ground closer than the radius.
    wheel.m_raycastInfo.m_suspensionLength = std::clamp(hitDistance - radius, 0.0f, travel);
    const btScalar denominator = result.m_hitNormalInWorld.dot(wheel.m_raycastInfo.m_wheelDirectionWS);
    btRigidBody* chassis = getRigidBody();
    const btVector3 velocity =
        chassis->getVelocityInLocalPoint(result.m_hitPointInWorld - chassis->getCenterOfMassPosition());
    const btScalar projected = result.m_hitNormalInWorld.dot(velocity);
    // The normal faces against the suspension, so this is -1 on level ground under an upright car.
    // Towards 0 the factor -1 / denominator would grow without limit; from -0.1 on it is held at
    // 10, the value it has there.
    if (denominator >= -0.1f) {  // ground nearly parallel to the suspension
        wheel.m_suspensionRelativeVelocity = 0.0f;
        wheel.m_clippedInvContactDotSuspension = 10.0f;
    } else {
        const btScalar inv = -1.0f / denominator;
        // Negative while the suspension is being compressed, which selects the compression
        // damping.
        wheel.m_suspensionRelativeVelocity = projected * inv;
        wheel.m_clippedInvContactDotSuspension = inv;
    }
}

void CarVehicle::NearResting(const btVector3& aabbMin, const btVector3& aabbMax) {
    SplitBroadphase& bp = world_.broadphase();
    const bool inside = aabbMin.x() >= nearMin_.x() && aabbMin.y() >= nearMin_.y() &&
                        aabbMin.z() >= nearMin_.z() && aabbMax.x() <= nearMax_.x() &&
                        aabbMax.y() <= nearMax_.y() && aabbMax.z() <= nearMax_.z();
    if (nearTaken_ && inside && bp.RestingUnchanged(nearVersion_, nearMin_, nearMax_)) {
        nearVersion_ = bp.restingVersion;
        return;
    }
    // A car moves a few centimetres to a few decimetres a step: a region reaching this far around it
    // serves its rays for several steps.
    constexpr btScalar kReach = 2.5f;
    btVector3 mn, mx;
    body_.bt->getAabb(mn, mx);
    mn.setMin(aabbMin);
    mx.setMax(aabbMax);
    nearMin_ = mn - btVector3(kReach, kReach, kReach);
    nearMax_ = mx + btVector3(kReach, kReach, kReach);
    bp.CollectResting(nearMin_, nearMax_, nearResting_);
    nearVersion_ = bp.restingVersion;
    nearTaken_ = true;
}

void* CarVehicle::Raycaster::castRay(const btVector3& from, const btVector3& to,
                                     btVehicleRaycasterResult& result) {
    WheelRayCallback cb(from, to, car->world_, car->body_, *wheel);
    SplitBroadphase& bp = car->world_.broadphase();
    WheelRayWalk walk(from, to, cb);
    // A wheel never stands on a trigger (static triggers are not walked at all); what moves is walked in
    // Bullet's moving set, what rests comes from the car's list.
    bp.RayTestMoving(from, to, walk);
    btVector3 mn = from, mx = from;
    mn.setMin(to);
    mx.setMax(to);
    car->NearResting(mn, mx);
    for (int i = 0; i < car->nearResting_.size(); ++i) {
        const btBroadphaseProxy* proxy = car->nearResting_[i];
        if (!TestAabbAgainstAabb2(mn, mx, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        if (!walk.process(proxy)) break;
    }
    if (!cb.hasHit() || !cb.hit) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    hitCollider = cb.hit;
    return const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
}

void CarVehicle::PullState(float dt) {
    // updateAction skips a sleeping car, so the wheel data still holds its last active step; speed
    // and slip are therefore reported as 0.
    const bool asleep = !body_.bt->isActive();
    const btTransform& chassis = body_.bt->getWorldTransform();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& w = *wheels_[i];
        const btWheelInfo& info = m_wheelInfo[static_cast<int>(i)];
        const float travel = std::max(w.suspensionDistance, 0.0f);
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        // Radians per step become turns per minute: 0.5 in 0.02 s is 25 per second, or about 239
        // rpm.
        w.rpm_ = asleep || dt <= 0.0f ? 0.0f : info.m_deltaRotation / dt * 60.0f / kTwoPi;
        // Runs from 0 for a hanging wheel up to the full travel.
        w.compression_ = travel - info.m_raycastInfo.m_suspensionLength;
        // Pose: the wheel's own rotation, steered about its up axis, spun about its axle.
        const btVector3 hardPoint = chassis(info.m_chassisConnectionPointCS);
        const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
        const Quaternion base = w.transform()->rotation();
        // Built from the body's current transform, because the stored hard point dates from before
        // the step moved the body.
        w.posePosition_ = FromBt(hardPoint + down * info.m_raycastInfo.m_suspensionLength);
        w.poseRotation_ =
            base * AngleAxis(w.steerAngle, kVec3Up) * AngleAxis(info.m_rotation * Mathf::Rad2Deg, kVec3Right);
        w.hasPose_ = true;
        WheelHit& hit = w.hit_;
        if (w.grounded_) {
            const Vector3 normal = FromBt(info.m_raycastInfo.m_contactNormalWS);
            const Vector3 steeredRight = base * (AngleAxis(w.steerAngle, kVec3Up) * kVec3Right);
            // The steered axle is laid into the ground plane, so on a slope both slip directions
            // follow the surface.
            const Vector3 sideways = Normalized(steeredRight - normal * Dot(steeredRight, normal));
            hit.point = FromBt(info.m_raycastInfo.m_contactPointWS);
            hit.normal = normal;
            hit.sidewaysDir = sideways;
            // Right cross up gives forward: on level ground X cross Y is +Z.
            hit.forwardDir = Cross(sideways, normal);
            hit.force = info.m_wheelsSuspensionForce;
            // Bullet's skid value is 1 at full grip and falls as the tyre slides, so the slip
            // rises from 0.
            hit.forwardSlip = asleep ? 0.0f : 1.0f - info.m_skidInfo;
            const Vector3 velocity = FromBt(body_.bt->getVelocityInLocalPoint(
                info.m_raycastInfo.m_contactPointWS - body_.bt->getCenterOfMassPosition()));
            hit.sidewaysSlip = asleep ? 0.0f : Dot(velocity, sideways);
            hit.collider = ground_[i];
        } else {
            // Drops the last contact, so no pointer to an earlier ground collider remains.
            hit = WheelHit{};
        }
    }
}

}  // namespace engine::physics_detail
