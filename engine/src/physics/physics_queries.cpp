// Physics: world settings and the scene queries (rays, sphere casts, overlaps) on the Bullet world.
//
// [SECTION] Settings
// [SECTION] Filtering
// [SECTION] Rays
// [SECTION] Sphere casts
// [SECTION] Overlaps
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "bullet_math.h"
#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::PhysObject;
using physics_detail::SplitBroadphase;
using physics_detail::ToBt;
using physics_detail::TriggerWalk;

// [SECTION] Settings ---------------------------------------------------------------------------------------

Vector3 Physics::gravity() { return PhysicsWorld::Ensure().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Ensure().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Ensure().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Ensure().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Ensure().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !PhysicsWorld::Ensure().LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
    if (!a || !b) {
        Debug::LogError("Physics.IgnoreCollision: both colliders are needed (got a missing one)");
        return;
    }
    PhysicsWorld::Ensure().SetIgnoreCollision(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && PhysicsWorld::Ensure().IsIgnored(*a, *b);
}

void Physics::SyncTransforms() { PhysicsWorld::Ensure().SyncTransforms(); }

int Physics::bodyCount() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->bodyCount() : 0;
}
int Physics::awakeBodyCount() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->awakeBodyCount() : 0;
}
int Physics::colliderCount() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->colliderCount() : 0;
}

// [SECTION] Filtering --------------------------------------------------------------------------------------

namespace {

struct QueryFilter {
    int mask = Physics::kDefaultRaycastLayers;
    bool triggers = true;
    const physics_detail::BodyState* skip = nullptr;  // a body whose objects are never tested

    bool Passes(const Collider& c) const {
        if (c.isTrigger() && !triggers) return false;
        return (static_cast<uint32_t>(mask) >> (c.layer() & 31)) & 1u;
    }
    bool PassesObject(const btCollisionObject* obj) const {
        auto* o = static_cast<const PhysObject*>(obj->getUserPointer());
        if (!o || o->placeholder) return false;
        if (skip && o->body == skip) return false;
        if (o->collider) return Passes(*o->collider);
        if (!o->body) return false;
        for (const Collider* c : o->body->solids)
            if (Passes(*c)) return true;
        return false;
    }
};

QueryFilter MakeFilter(const PhysicsWorld& w, int mask, QueryTriggerInteraction q,
                       const Rigidbody* skipBody = nullptr) {
    QueryFilter f;
    f.mask = mask;
    f.skip = skipBody ? skipBody->state() : nullptr;
    f.triggers = q == QueryTriggerInteraction::Collide ||
                 (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return f;
}

PhysicsWorld& QueryWorld() {
    PhysicsWorld& w = PhysicsWorld::Ensure();
    w.Flush();
    return w;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A cast segment: unit direction and a length that never runs past the world's objects.
struct Segment {
    btVector3 from, to;
    Vector3 dir{0.0f};
    float length = 0.0f;
    bool valid = false;
};

Segment MakeSegment(const PhysicsWorld& w, const Vector3& origin, const Vector3& direction,
                    float maxDistance) {
    Segment s;
    const float len = Magnitude(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return s;
    s.dir = direction / len;
    s.from = ToBt(origin);
    s.length = std::min(maxDistance, w.QueryReach(s.from));
    s.to = ToBt(origin + s.dir * s.length);
    s.valid = s.length > 0.0f;
    return s;
}

// Hits kept one per collider: nearest first, at most `capacity` (the nearest ones).
class HitList {
public:
    HitList(RaycastHit* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}
    explicit HitList(std::vector<RaycastHit>* grow)
        : grow_(grow), capacity_(std::numeric_limits<int>::max()) {}

    void Add(const RaycastHit& h) {
        RaycastHit* data = grow_ ? grow_->data() : buffer_;
        for (int i = 0; i < count_; ++i)
            if (data[i].collider == h.collider) {
                if (h.distance < data[i].distance) data[i] = h;
                return;
            }
        if (count_ < capacity_) {
            if (grow_)
                grow_->push_back(h);
            else
                buffer_[count_] = h;
            ++count_;
            return;
        }
        int farthest = 0;
        for (int i = 1; i < count_; ++i)
            if (data[i].distance > data[farthest].distance) farthest = i;
        if (h.distance < data[farthest].distance) data[farthest] = h;
    }
    int Finish() {
        RaycastHit* data = grow_ ? grow_->data() : buffer_;
        std::sort(data, data + count_,
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return count_;
    }

private:
    RaycastHit* buffer_ = nullptr;
    std::vector<RaycastHit>* grow_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
};

// [SECTION] Rays -------------------------------------------------------------------------------------------

// What rays and sphere casts share: the filter on broadphase candidates and the recording of a hit, either
// as the nearest one or into a HitList. A hit at the very start (a ray leaving a collider it started in, a
// sphere that starts overlapping one) is skipped.
template <class Base>
struct CastCallback : Base {
    CastCallback(const QueryFilter& f, const Segment& s, HitList* all) : filter(f), seg(s), list(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // True when the hit became the nearest one (Bullet then clips the cast to m_closestHitFraction).
    bool Record(const btCollisionObject* object, int child, btScalar fraction, const btVector3& point,
                const btVector3& normal, bool normalInWorldSpace) {
        Collider* c = PhysicsWorld::ColliderOf(object, child);
        if (!c || !filter.Passes(*c) || fraction <= 0.0f) return false;
        RaycastHit h;
        h.collider = c;
        h.distance = fraction * seg.length;
        h.point = FromBt(point);
        h.normal =
            Normalized(FromBt(normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal));
        if (list) {
            list->Add(h);
            return false;
        }
        best = h;
        this->m_closestHitFraction = fraction;
        return true;
    }

    const QueryFilter& filter;
    const Segment& seg;
    HitList* list;
    RaycastHit best;
};

struct RayCallback final : CastCallback<btCollisionWorld::RayResultCallback> {
    RayCallback(const QueryFilter& f, const Segment& s, HitList* all) : CastCallback(f, s, all) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on large boxes
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (Record(r.m_collisionObject, ChildIndex(r.m_localShapeInfo), r.m_hitFraction,
                   seg.from.lerp(seg.to, r.m_hitFraction), r.m_hitNormalLocal, normalInWorldSpace))
            m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

int RayAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
           QueryTriggerInteraction triggers, HitList& list) {
    PhysicsWorld& w = QueryWorld();
    const Segment seg = MakeSegment(w, origin, direction, maxDistance);
    if (!seg.valid) return 0;
    const QueryFilter filter = MakeFilter(w, layerMask, triggers);
    RayCallback cb(filter, seg, &list);
    const TriggerWalk walk(w.broadphase(), filter.triggers);
    w.bullet().rayTest(seg.from, seg.to, cb);
    return list.Finish();
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers, const Rigidbody* skipBody) {
    PhysicsWorld& w = QueryWorld();
    const Segment seg = MakeSegment(w, origin, direction, maxDistance);
    if (!seg.valid) return false;
    const QueryFilter filter = MakeFilter(w, layerMask, triggers, skipBody);
    RayCallback cb(filter, seg, nullptr);
    const TriggerWalk walk(w.broadphase(), filter.triggers);
    w.bullet().rayTest(seg.from, seg.to, cb);
    if (!cb.best.collider) return false;
    hit = cb.best;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    HitList list(&hits);
    RayAll(origin, direction, maxDistance, layerMask, triggers, list);
    return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results,
                             int capacity, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    if (!results || capacity <= 0) return 0;
    HitList list(results, capacity);
    return RayAll(origin, direction, maxDistance, layerMask, triggers, list);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    return Raycast(start, d, hit, Magnitude(d), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

// [SECTION] Sphere casts -----------------------------------------------------------------------------------

namespace {

struct SweepCallback final : CastCallback<btCollisionWorld::ConvexResultCallback> {
    using CastCallback::CastCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Record(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo), r.m_hitFraction, r.m_hitPointLocal,
               r.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }
};

bool Sweep(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
           QueryTriggerInteraction triggers, const Rigidbody* skipBody, HitList* list, RaycastHit* best) {
    PhysicsWorld& w = QueryWorld();
    const Segment seg = MakeSegment(w, origin, direction, maxDistance);
    if (!seg.valid || !(radius > 0.0f)) return false;
    const QueryFilter filter = MakeFilter(w, layerMask, triggers, skipBody);
    btSphereShape sphere(radius);
    SweepCallback cb(filter, seg, list);
    const TriggerWalk walk(w.broadphase(), filter.triggers);
    w.bullet().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), seg.from),
                               btTransform(btQuaternion::getIdentity(), seg.to), cb, 0.0f);
    if (list) return list->Finish() > 0;
    if (!cb.best.collider) return false;
    *best = cb.best;
    return true;
}

}  // namespace

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                         const Rigidbody* skipBody) {
    return Sweep(origin, radius, direction, maxDistance, layerMask, triggers, skipBody, nullptr, &hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers, const Rigidbody* skipBody) {
    std::vector<RaycastHit> hits;
    HitList list(&hits);
    Sweep(origin, radius, direction, maxDistance, layerMask, triggers, skipBody, &list, nullptr);
    return hits;
}

// [SECTION] Overlaps ---------------------------------------------------------------------------------------

namespace {

// Narrow-phase result of one candidate: does the query shape touch it, and which child collider.
struct OverlapResult final : btManifoldResult {
    OverlapResult(const btCollisionObjectWrapper* query, const btCollisionObjectWrapper* other)
        : btManifoldResult(query, other) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth > 0.0f || found >= kMaxChildren) return;
        for (int i = 0; i < found; ++i)
            if (children[i] == m_index1) return;
        children[found++] = m_index1;
    }
    static constexpr int kMaxChildren = 16;
    int children[kMaxChildren] = {};
    int found = 0;
};

// Broadphase candidates for a box, without allocating (the traversal stack is kept between queries).
struct CandidateCollector final : btDbvt::ICollide {
    template <class F>
    CandidateCollector(F& f)
        : visit(&f), call([](void* v, btCollisionObject* o) { return (*static_cast<F*>(v))(o); }) {}
    void Process(const btDbvtNode* leaf) override {
        if (stop) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (!call(visit, static_cast<btCollisionObject*>(proxy->m_clientObject))) stop = true;
    }
    void* visit;
    bool (*call)(void*, btCollisionObject*);
    bool stop = false;
};

// A query ball against a lone box, ball or capsule, worked out exactly: 1 touching, 0 apart, -1 for any
// other shape (Bullet's general convex test then decides). The ball touches when its centre is within its
// radius of the shape (a centre inside counts); Bullet's convex test gives the same answer to within its
// tolerance of a fraction of a millimetre, at many times the cost.
int BallTouches(const btVector3& centre, btScalar radius, const btCollisionObject& obj) {
    const btCollisionShape* shape = obj.getCollisionShape();
    const btTransform& world = obj.getWorldTransform();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 local = world.invXform(centre);
            const btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 nearest = local;
            nearest.setMax(-he);
            nearest.setMin(he);
            return (local - nearest).length2() <= radius * radius ? 1 : 0;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            return (centre - world.getOrigin()).length2() <= reach * reach ? 1 : 0;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const btVector3 local = world.invXform(centre);
            const int up = capsule->getUpAxis();
            btVector3 onAxis(0.0f, 0.0f, 0.0f);
            onAxis[up] = btClamped(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            const btScalar reach = radius + capsule->getRadius();
            return (local - onAxis).length2() <= reach * reach ? 1 : 0;
        }
        default:
            return -1;
    }
}

// Visits every collider touching `shape` at `pose`; `emit` returns false to stop.
template <class Emit>
void Overlap(PhysicsWorld& w, const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
             Emit&& emit) {
    btCollisionObject query;
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(pose);
    btVector3 mn, mx;
    shape.getAabb(pose, mn, mx);
    const btCollisionObjectWrapper queryWrap(nullptr, &shape, &query, pose, -1, -1);
    btCollisionDispatcher& dispatcher = w.dispatcher();
    const btDispatcherInfo& info = w.bullet().getDispatchInfo();
    const bool ball = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btScalar ballRadius = ball ? static_cast<const btSphereShape&>(shape).getRadius() : 0.0f;
    auto visit = [&](btCollisionObject* obj) {
        if (!filter.PassesObject(obj)) return true;
        if (ball) {
            const int touches = BallTouches(pose.getOrigin(), ballRadius, *obj);
            if (touches == 0) return true;
            if (touches == 1) {
                Collider* c = PhysicsWorld::ColliderOf(obj, -1);
                return !(c && filter.Passes(*c)) || emit(c);
            }
        }
        const btCollisionObjectWrapper otherWrap(nullptr, obj->getCollisionShape(), obj,
                                                 obj->getWorldTransform(), -1, -1);
        btCollisionAlgorithm* algo =
            dispatcher.findAlgorithm(&queryWrap, &otherWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algo) return true;
        OverlapResult result(&queryWrap, &otherWrap);
        algo->processCollision(&queryWrap, &otherWrap, info, &result);
        algo->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algo);
        for (int i = 0; i < result.found; ++i) {
            Collider* c = PhysicsWorld::ColliderOf(obj, result.children[i]);
            if (c && filter.Passes(*c) && !emit(c)) return false;
        }
        return true;
    };
    CandidateCollector collector(visit);
    static thread_local btNodeStack stack;
    const btDbvtVolume volume = btDbvtVolume::FromMM(mn, mx);
    SplitBroadphase& bp = w.broadphase();
    for (btDbvt* set :
         {&bp.m_sets[0], &bp.m_sets[1], &bp.statics, filter.triggers ? &bp.triggers : nullptr}) {
        if (collector.stop || !set) break;
        if (set->m_root) set->collideTVNoStackAlloc(set->m_root, volume, stack, collector);
    }
}

// Colliders into a caller's buffer. Each comes once without looking: a collider is in one Bullet object
// (its own, or its body's as one child), each object is visited once, and one object's children once each.
int OverlapInto(const btConvexShape& shape, const btTransform& pose, Collider** results, int capacity,
                int layerMask, QueryTriggerInteraction triggers) {
    if (!results || capacity <= 0) return 0;
    PhysicsWorld& w = QueryWorld();
    const QueryFilter filter = MakeFilter(w, layerMask, triggers);
    int count = 0;
    Overlap(w, shape, pose, filter, [&](Collider* c) {
        results[count++] = c;
        return count < capacity;
    });
    return count;
}

std::vector<Collider*> OverlapList(const btConvexShape& shape, const btTransform& pose, int layerMask,
                                   QueryTriggerInteraction triggers) {
    PhysicsWorld& w = QueryWorld();
    const QueryFilter filter = MakeFilter(w, layerMask, triggers);
    std::vector<Collider*> out;
    Overlap(w, shape, pose, filter, [&](Collider* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

bool OverlapAny(const btConvexShape& shape, const btTransform& pose, int layerMask,
                QueryTriggerInteraction triggers) {
    PhysicsWorld& w = QueryWorld();
    const QueryFilter filter = MakeFilter(w, layerMask, triggers);
    bool found = false;
    Overlap(w, shape, pose, filter, [&](Collider*) {
        found = true;
        return false;
    });
    return found;
}

btBoxShape MakeBox(const Vector3& halfExtents) {
    const Vector3 he = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(he));
    box.setMargin(std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z})));
    return box;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapList(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapInto(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), results, capacity,
                       layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeBox(halfExtents);
    return OverlapList(box, ToBt(center, Normalize(orientation)), layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results,
                                int capacity, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeBox(halfExtents);
    return OverlapInto(box, ToBt(center, Normalize(orientation)), results, capacity, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return false;
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapAny(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeBox(halfExtents);
    return OverlapAny(box, ToBt(center, Normalize(orientation)), layerMask, triggers);
}

}  // namespace engine
