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

#include "ball_sweep.h"
#include "bullet_math.h"
#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "physics_world.h"

namespace engine {

using physics_detail::BoxSweepMode;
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
    // The flag is inverted because the world is told whether the layers collide, not whether they
    // ignore each other.
    PhysicsWorld::Ensure().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Layers outside 0 to 31 are reported as not ignored and never reach the world's lookup.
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
    // A missing collider simply gives false here, while IgnoreCollision logs an error for it.
    return a && b && PhysicsWorld::Ensure().IsIgnored(*a, *b);
}

void Physics::SyncTransforms() { PhysicsWorld::Ensure().SyncTransforms(); }

// The three counters read Current(), so asking for statistics gives 0 when there is no world
// rather than creating one.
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

// Entry point of the ray, sweep and overlap queries: it creates the world if needed and flushes it
// before Bullet's structures are searched. Taking the world directly from Ensure would skip that
// flush.
PhysicsWorld& QueryWorld() {
    PhysicsWorld& w = PhysicsWorld::Ensure();
    w.Flush();
    return w;
}

// Bullet passes the child number of a compound shape through m_triangleIndex. With no shape info,
// -1 says that no child was named.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A cast segment: unit direction and a length that never runs past the world's objects.
struct Segment {
    // When valid is false the other fields may be unset, so callers must check it before casting.
    btVector3 from, to;
    Vector3 dir{0.0f};
    float length = 0.0f;
    bool valid = false;
};

Segment MakeSegment(const PhysicsWorld& w, const Vector3& origin, const Vector3& direction,
                    float maxDistance) {
    Segment s;
    const float len = Magnitude(direction);
    // Written as negated comparisons so that a NaN direction or distance fails too. A direction of
    // almost no length is refused because it cannot be normalized.
    if (!(len > 1e-9f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return s;
    s.dir = direction / len;
    s.from = ToBt(origin);
    // An infinite maxDistance falls back to the world's reach: with a reach of 300, the segment is
    // 300 long. Hit fractions are relative to this shortened length, so distances must be computed
    // from s.length and not from maxDistance.
    s.length = std::min(maxDistance, w.QueryReach(s.from));
    s.to = ToBt(origin + s.dir * s.length);
    s.valid = s.length > 0.0f;
    return s;
}

// Hits kept one per collider: nearest first, at most `capacity` (the nearest ones).
class HitList {
public:
    // The buffer stays the caller's and must have room for `capacity` hits.
    HitList(RaycastHit* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}
    // The vector must start empty, because count_ starts at 0 and is used as the index of the next
    // hit. Its capacity is the largest int, so the replacement branch of Add is not reached in
    // practice.
    explicit HitList(std::vector<RaycastHit>* grow)
        : grow_(grow), capacity_(std::numeric_limits<int>::max()) {}

    // Order does not matter while hits are being added; Finish sorts them. Each call compares
    // against the stored hits, so the cost grows with the number of colliders already kept.
    void Add(const RaycastHit& h) {
        // Fetched anew in each call, since an earlier push_back may have moved the vector's
        // storage.
        RaycastHit* data = grow_ ? grow_->data() : buffer_;
        for (int i = 0; i < count_; ++i)
            if (data[i].collider == h.collider) {
                // A collider can be reported more than once, for example by several triangles of a
                // mesh; only its nearest hit is kept, and it takes up one slot.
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
        // The buffer is full, so the new hit must beat the farthest one to get in. With capacity 2
        // and distances 5 and 9 stored, a hit at 3 replaces the 9, while one at 12 is dropped.
        int farthest = 0;
        for (int i = 1; i < count_; ++i)
            if (data[i].distance > data[farthest].distance) farthest = i;
        if (h.distance < data[farthest].distance) data[farthest] = h;
    }
    // Call once after the cast: until then the hits are in arrival order. Returns how many were
    // kept, not how many were found.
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
    // A capacity of 0 has to stop here: HitList would count as full at once, and Add would read
    // element 0 of a buffer with no room.
    if (!results || capacity <= 0) return 0;
    HitList list(results, capacity);
    return RayAll(origin, direction, maxDistance, layerMask, triggers, list);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // The difference can be passed without normalizing because MakeSegment does that, and its
    // length becomes the maximum distance. Equal end points give a length of 0 and so no hit.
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

BoxSweepMode boxSweepMode = BoxSweepMode::Culled;

// How much larger than the ball the cull's ball is: Bullet's sweep never reports a ball farther than its
// touching distance (and a rounding error far below this) from the box as a hit.
constexpr btScalar kCullAllowance = 0.01f;

// Bullet's convex sweep stops when the ball is within this distance of what it meets (so a ball passing that
// close is a hit) and reports a ball that starts that close as touching (a hit at the start, which the casts
// skip). The box test sweeps a ball grown by it, for the same answers.
constexpr btScalar kTouching = 0.001f;

// Where a ray p + t d (d of unit length, 0 < t <= reach) first enters a capsule: the segment along `axis`
// from `end` - 2 h on that axis to `end`, grown by `radius`; the ray starts outside. Keeps the nearest entry
// in `t` and its outward normal.
void RayCapsule(const btVector3& p, const btVector3& d, const btVector3& end, int axis, btScalar h,
                btScalar radius, btScalar& t, btVector3& normal) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    const btScalar wi = p[i] - end[i], wj = p[j] - end[j];
    const btScalar a = d[i] * d[i] + d[j] * d[j];
    const btScalar c = wi * wi + wj * wj - radius * radius;
    if (a > 1e-12f && c > 0.0f) {
        const btScalar b = wi * d[i] + wj * d[j];
        const btScalar disc = b * b - a * c;
        if (b < 0.0f && disc >= 0.0f) {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            const btScalar along = p[axis] + hit * d[axis];
            if (hit < t && along >= end[axis] - 2.0f * h && along <= end[axis]) {
                t = hit;
                normal.setZero();
                normal[i] = (wi + hit * d[i]) / radius;
                normal[j] = (wj + hit * d[j]) / radius;
            }
        }
    }
    for (int k = 0; k < 2; ++k) {  // the two end balls
        btVector3 centre = end;
        if (k == 1) centre[axis] -= 2.0f * h;
        const btVector3 w = p - centre;
        const btScalar b = w.dot(d);
        const btScalar cc = w.length2() - radius * radius;
        if (cc <= 0.0f || b >= 0.0f) continue;
        const btScalar disc = b * b - cc;
        if (disc < 0.0f) continue;
        const btScalar hit = -b - std::sqrt(disc);
        if (hit < t) {
            t = hit;
            normal = (w + d * hit) / radius;
        }
    }
}

// A ball of `radius` from `from` along the unit direction `dir` for up to `reach` against one box shape at
// `pose`. Bullet's box is its inner box rounded by its margin, so the ball's centre meets the inner box grown
// by radius + margin (and Bullet's touching distance) with rounded edges and corners: the slab test against
// the grown box gives the hit on a face; when that point lies beyond the inner box on two or three axes the
// hit, if any, is on the rounded edges meeting at the nearest corner. A ball that starts touching is told
// apart (Bullet gives it no hit). On a hit, `t` is the distance along `dir`, `point` the touching point on
// the box and `normal` its outward normal.
enum class BoxSweep { Miss, Hit, StartsTouching };

BoxSweep SweepBallBox(const btVector3& from, const btVector3& dir, btScalar reach, btScalar radius,
                      const btTransform& pose, const btBoxShape& box, btScalar& t, btVector3& point,
                      btVector3& normal) {
    const btVector3 p = pose.invXform(from);
    const btVector3 d = dir * pose.getBasis();  // the direction in the box's frame
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const btScalar grow = radius + kTouching + box.getMargin();
    btVector3 nearest = p;
    nearest.setMax(-h);
    nearest.setMin(h);
    if ((p - nearest).length2() <= grow * grow) return BoxSweep::StartsTouching;
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const btScalar e = h[i] + grow;
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(p[i]) > e) return BoxSweep::Miss;
            continue;
        }
        const btScalar inv = 1.0f / d[i];
        btScalar t1 = (-e - p[i]) * inv, t2 = (e - p[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return BoxSweep::Miss;
    }
    if (exit < 0.0f || enter > reach) return BoxSweep::Miss;
    const btScalar t0 = std::max(enter, btScalar(0.0f));
    const btVector3 x = p + d * t0;
    int outside = 0;
    btVector3 corner;
    for (int i = 0; i < 3; ++i) {
        outside += std::fabs(x[i]) > h[i] ? 1 : 0;
        corner[i] = x[i] < 0.0f ? -h[i] : h[i];
    }
    btVector3 n(0.0f, 0.0f, 0.0f);
    if (outside <= 1 && enterAxis >= 0 && t0 > 0.0f) {
        t = t0;
        n[enterAxis] = x[enterAxis] < 0.0f ? -1.0f : 1.0f;
    } else {
        // The three edges through the corner; each capsule runs along its edge to the corner's far end.
        t = BT_LARGE_FLOAT;
        for (int axis = 0; axis < 3; ++axis) {
            btVector3 end = corner;
            end[axis] = h[axis];
            RayCapsule(p, d, end, axis, h[axis], grow, t, n);
        }
        if (!(t <= reach)) return BoxSweep::Miss;
    }
    if (!(t > 0.0f) || t > reach) return BoxSweep::Miss;
    normal = pose.getBasis() * n;
    point = from + dir * t - normal * (radius + kTouching);
    return BoxSweep::Hit;
}

// Broadphase candidates of a ball sweep, as Bullet's own sweep visits them. Boxes and bodies made only of
// boxes: in the Culled mode a box the ball cannot meet (by the exact test with a slightly larger ball), or
// meets no nearer than the nearest hit so far, is passed by and the rest go to Bullet's convex test, so the
// results are Bullet's own; in the Exact mode the exact test gives the hit. Any other shape goes to Bullet.
struct BallSweepVisitor final : btBroadphaseRayCallback {
    BallSweepVisitor(const btSphereShape& ball, const Segment& s, SweepCallback& callback, BoxSweepMode m)
        : sphere(ball), seg(s), cb(callback), mode(m) {
        from = btTransform(btQuaternion::getIdentity(), seg.from);
        to = btTransform(btQuaternion::getIdentity(), seg.to);
        dir = ToBt(seg.dir);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = seg.length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0.0f) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
        if (mode == BoxSweepMode::Bullet || !SweepBoxes(*obj))
            btCollisionWorld::objectQuerySingle(&sphere, from, to, obj, obj->getCollisionShape(),
                                                obj->getWorldTransform(), cb, 0.0f);
        // The trees still to walk stop at the nearest hit: whatever lies in a node the ball reaches only
        // beyond it cannot be nearer.
        if (mode != BoxSweepMode::Bullet && !cb.list)
            m_lambda_max = std::min(m_lambda_max, cb.m_closestHitFraction * seg.length);
        return true;
    }

    // True when the object is settled here: it holds only boxes and, in the Culled mode, none of them can
    // give a hit nearer than the nearest so far.
    bool SweepBoxes(const btCollisionObject& obj) {
        const btCollisionShape* shape = obj.getCollisionShape();
        const btTransform& world = obj.getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            return Test(obj, -1, world, static_cast<const btBoxShape&>(*shape));
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        const int n = compound.getNumChildShapes();
        for (int i = 0; i < n; ++i)
            if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        bool settled = true;
        for (int i = 0; i < n && settled; ++i)
            settled = Test(obj, i, world * compound.getChildTransform(i),
                           static_cast<const btBoxShape&>(*compound.getChildShape(i)));
        return settled;
    }

    bool Test(const btCollisionObject& obj, int child, const btTransform& pose, const btBoxShape& box) {
        btScalar t;
        btVector3 point, normal;
        if (mode == BoxSweepMode::Culled) {
            const btScalar r = sphere.getRadius();
            switch (
                SweepBallBox(seg.from, dir, seg.length, r + kCullAllowance, pose, box, t, point, normal)) {
                case BoxSweep::Miss:
                    return true;
                case BoxSweep::Hit:
                    return t / seg.length >= cb.m_closestHitFraction;
                case BoxSweep::StartsTouching:
                    // A ball starting well inside the box is one Bullet finds touching at the start too (no
                    // hit); only one near the surface needs Bullet's word.
                    return r > kCullAllowance &&
                           SweepBallBox(seg.from, dir, seg.length, r - kCullAllowance, pose, box, t, point,
                                        normal) == BoxSweep::StartsTouching;
            }
        }
        if (SweepBallBox(seg.from, dir, seg.length, sphere.getRadius(), pose, box, t, point, normal) !=
            BoxSweep::Hit)
            return true;
        const btScalar fraction = t / seg.length;
        if (fraction < cb.m_closestHitFraction) cb.Record(&obj, child, fraction, point, normal, true);
        return true;
    }

    const btSphereShape& sphere;
    const Segment& seg;
    SweepCallback& cb;
    BoxSweepMode mode;
    btTransform from, to;
    btVector3 dir;
};

bool Sweep(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
           QueryTriggerInteraction triggers, const Rigidbody* skipBody, HitList* list, RaycastHit* best) {
    PhysicsWorld& w = QueryWorld();
    const Segment seg = MakeSegment(w, origin, direction, maxDistance);
    if (!seg.valid || !(radius > 0.0f)) return false;
    const QueryFilter filter = MakeFilter(w, layerMask, triggers, skipBody);
    const btSphereShape sphere(radius);
    SweepCallback cb(filter, seg, list);
    const TriggerWalk walk(w.broadphase(), filter.triggers);
    BallSweepVisitor visitor(sphere, seg, cb, boxSweepMode);
    const btVector3 extent(radius, radius, radius);
    w.broadphase().rayTest(seg.from, seg.to, visitor, -extent, extent);
    if (list) return list->Finish() > 0;
    if (!cb.best.collider) return false;
    *best = cb.best;
    return true;
}

}  // namespace

void physics_detail::SetBoxSweepMode(BoxSweepMode mode) { boxSweepMode = mode; }
physics_detail::BoxSweepMode physics_detail::GetBoxSweepMode() { return boxSweepMode; }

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
    // Overrides the base method so that contacts are only noted and no manifold is needed. A
    // positive depth is a gap between the shapes, which closest-point algorithms may report too; 0
    // counts as touching.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth > 0.0f || found >= kMaxChildren) return;
        // One child can produce several contact points but must be listed once. The queried object
        // is the second of the pair, so its child number is m_index1.
        for (int i = 0; i < found; ++i)
            if (children[i] == m_index1) return;
        children[found++] = m_index1;
    }
    // Limit per object, not per query: touching children beyond the sixteenth of one object are
    // not recorded.
    static constexpr int kMaxChildren = 16;
    int children[kMaxChildren] = {};
    int found = 0;
};

// Broadphase candidates for a box, without allocating (the traversal stack is kept between queries).
struct CandidateCollector final : btDbvt::ICollide {
    // Stores the callable as a plain pointer, plus a function that casts it back to its type,
    // which avoids an allocation. It takes a reference to a named callable, and that callable must
    // outlive the collector.
    template <class F>
    CandidateCollector(F& f)
        : visit(&f), call([](void* v, btCollisionObject* o) { return (*static_cast<F*>(v))(o); }) {}
    void Process(const btDbvtNode* leaf) override {
        // Process has no way to end the tree traversal, so after a stop the remaining leaves are
        // passed over without being tested.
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
    // The first collider that passes is enough, so false ends the search at once.
    Overlap(w, shape, pose, filter, [&](Collider*) {
        found = true;
        return false;
    });
    return found;
}

// Accepts negative half extents and raises each to at least 1e-4, so a flat box such as (1, 0, 1)
// still has some thickness to test.
btBoxShape MakeBox(const Vector3& halfExtents) {
    const Vector3 he = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(he));
    // The margin is limited to a quarter of the thinnest half extent, because 0.04 could be larger
    // than a thin box. Half extents (1, 0.08, 1) give 0.02, while (1, 0.5, 1) stays at 0.04.
    box.setMargin(std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z})));
    return box;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // Negative and NaN radii give an empty result. Zero is allowed and raised to 1e-4 on the next
    // line, so it works almost as a point test.
    if (!(radius >= 0.0f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapList(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // Refused input returns 0 and leaves the caller's buffer as it was.
    if (!(radius >= 0.0f)) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapInto(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), results, capacity,
                       layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeBox(halfExtents);
    // Normalized because the pose must be a pure rotation; an orientation of another length would
    // otherwise distort the box's axes.
    return OverlapList(box, ToBt(center, Normalize(orientation)), layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results,
                                int capacity, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeBox(halfExtents);
    // OverlapInto checks the buffer and capacity, so neither needs testing here.
    return OverlapInto(box, ToBt(center, Normalize(orientation)), results, capacity, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // An unusable radius reads as "nothing there", the same answer as for empty space.
    if (!(radius >= 0.0f)) return false;
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapAny(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeBox(halfExtents);
    // Cheaper than OverlapBox when only a yes or no is needed, since it stops at the first match
    // and builds no list.
    return OverlapAny(box, ToBt(center, Normalize(orientation)), layerMask, triggers);
}

}  // namespace engine
