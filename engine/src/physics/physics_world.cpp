// PhysicsWorld: the Bullet world's lifetime, the settings, registration of colliders and bodies, building
// their Bullet objects, and the fixed step (sync in, step, write back). Contacts live in
// physics_world_contacts.cpp.
//
// [SECTION] Lifetime and settings
// [SECTION] Registration
// [SECTION] Building Bullet objects
// [SECTION] The step
#include "physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "bullet_math.h"
#include "car_vehicle.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace engine::physics_detail {

namespace {

// The Bullet hooks installed in the constructor are plain function pointers without a user
// argument, so ChildShapesMayTouch reaches the world through this pointer. It is null before a
// world is built and after the current one is destroyed.
PhysicsWorld* g_world = nullptr;

// A body that stays below both speeds for kDeactivationTime seconds falls asleep.
constexpr float kLinearSleepSpeed = 0.15f;   // m/s
constexpr float kAngularSleepSpeed = 0.2f;   // rad/s
constexpr float kDeactivationTime = 1.0f;    // s
constexpr float kPlaceholderRadius = 0.05f;  // m, shape of a body without colliders (never touched)

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Per-collider filtering inside compound bodies (the broadphase filter works per Bullet object).
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    // True leaves the pair to Bullet. That is the answer without a world and for shapes that carry
    // no Collider, such as the compound shape itself; BuildShape stores the Collider in the shapes
    // it makes.
    if (!g_world) return true;
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return g_world->PairAllowed(*ca, *cb);
}

// The pair cache asks this when two boxes begin to overlap, and a pair once accepted stays until
// one of its objects leaves the broadphase. A change to the layers or the ignored pairs therefore
// has to go through RefilterObject to reach pairs that already exist.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        // The user pointer is the PhysObject that BodyState's constructor or BuildOwn put there.
        // ShouldPair judges from that record, not from Bullet's group and mask bits.
        auto* a = static_cast<const PhysObject*>(o0->getUserPointer());
        auto* b = static_cast<const PhysObject*>(o1->getUserPointer());
        if (!a || !b) return true;
        return world_.ShouldPair(*a, *b);
    }

private:
    PhysicsWorld& world_;
};

// Bullet's world, with the two per-step passes that walk every collision object (the thousands of statics
// included) walking only the bodies that can move: a static object never has its box refreshed by the step
// (the world updates it when it moves) and never saves a kinematic state. Objects change between static
// and not only by leaving and re-entering the world, so the bodies list is always the right one. Only the
// step moves dynamic bodies; kinematic ones (and the triggers and meshes following a body) move when the
// world sets their pose, which refreshes their box then, so the step refreshes the dynamic ones only (a
// kinematic thing standing still then comes to rest in the broadphase like a static).
class EngineWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            // m_nonStaticRigidBodies holds kinematic bodies as well as dynamic ones, hence the
            // second test. The code that moves a kinematic object has to call updateSingleAabb
            // itself, or its pairs stay those of the old place.
            if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
        }
    }
    // Bullet works out a kinematic body's velocity here, from the distance between its
    // interpolation pose and its world pose over timeStep. SyncBodies and SyncFollowers choose
    // between a sweep and a jump by what they leave in the interpolation pose.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }
};

// Wakes every dynamic body whose box overlaps the region (used when a static collider moves or leaves).
struct WakeCallback final : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The trees also hold statics, triggers and kinematic objects, so the leaf's object is
        // checked before it is woken. activate() also restarts the body's sleep timer.
        if (auto* rb = btRigidBody::upcast(obj); rb && !rb->isStaticOrKinematicObject()) rb->activate();
    }
};

// Wheels act before Bullet integrates the step (as forces do), so a car resting on its springs has no
// leftover velocity and can fall asleep.
void BeforeEachStep(btDynamicsWorld* world, btScalar dt) {
    // The user info is the `this` passed to setInternalTickCallback, whose last argument asks for
    // the call ahead of the step instead of after it.
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->UpdateVehicles(dt);
}

// Drag as the usual engine applies it (v /= 1 + drag·dt each step) in Bullet's form (v *= (1 - d)^dt).
float DragToDamping(float drag, float dt) {
    // Solving (1 - d)^dt = 1 / (1 + drag·dt) for d gives the line below. With drag 1 and dt 0.02
    // the step factor is 0.9804, its 50th power is 0.3715, and d comes out near 0.628. The result
    // depends on dt, so FixedStep pushes the settings again when the step length changes. The
    // upper clamp keeps 1 - d above zero.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 0.9999f);
}

// The origin may be off by 1e-5 m (the limit is on the squared length) and the rotation by about
// 0.16 degrees. The absolute value of w is used because q and -q are the same rotation.
bool NearlyIdentity(const btTransform& t) {
    if (t.getOrigin().length2() > 1e-10f) return false;
    const btQuaternion q = t.getRotation();
    return std::fabs(std::fabs(q.w()) - 1.0f) < 1e-6f;
}

// Scale is baked into the Bullet shapes, so this decides whether a built shape still fits. The
// tolerance absorbs rounding in lossyScale; signs count, so a mirrored scale of -1 differs from 1.
bool SameScale(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// Removes the first match and keeps the order of the rest; a value that is not there changes
// nothing. The order matters for a body's solids, whose positions are also the child indices of
// its compound.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

}  // namespace

ColliderState::~ColliderState() = default;

// The body gets the small sphere at once, since a btRigidBody needs some shape before RebuildBody
// has run. No motion state is passed, so poses are copied by hand: in by SyncBodies, out by
// WriteBackBodies. The mass floor matters because Bullet treats zero mass as static. Bullet keeps
// a raw pointer to obj, so a BodyState must stay at one address while its body is in use.
BodyState::BodyState(Rigidbody& rb) : owner(&rb) {
    placeholderShape = std::make_unique<btSphereShape>(kPlaceholderRadius);
    const float mass = std::max(rb.mass(), 1e-7f);
    btVector3 inertia(0, 0, 0);
    placeholderShape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, placeholderShape.get(), inertia);
    bt = std::make_unique<btRigidBody>(ci);
    obj.bt = bt.get();
    obj.kind = ObjectKind::Dynamic;
    obj.body = this;
    obj.placeholder = true;
    bt->setUserPointer(&obj);
}

// The vehicle was built with a reference to this BodyState, so it goes first, while the other
// members still exist.
BodyState::~BodyState() { vehicle.reset(); }

// [SECTION] Lifetime and settings ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // Each object gets raw pointers to the ones made before it, so the configuration, dispatcher,
    // broadphase and solver must outlive world_. The destructor drops world_ first for that
    // reason.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<SplitBroadphase>();
    // A moving proxy's tree box reaches a quarter of its size further the way it moves, so a car driving
    // on leaves its box every few steps instead of every step (each time it is paired anew).
    broadphase_->setVelocityPrediction(0.25f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<EngineWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects never need their boxes refreshed each step; the world updates them when they move.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setInternalTickCallback(BeforeEachStep, this, true);
    // One row of 32 bits per layer, bit b of row a telling whether a and b collide. With the bits
    // set, each layer starts out colliding with each other one and with itself.
    for (uint32_t& m : collisionMask_) m = ~0u;

    g_world = this;
    // These callbacks and gDeactivationTime are globals of the Bullet library, so they apply to
    // every Bullet world in the process and not just to this one.
    gCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = AverageRestitution;
    gDeactivationTime = kDeactivationTime;
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; anything still here is taken out so its state never
    // touches a dead world.
    for (BodyState* b : bodies_) {
        // This must happen while world_ is alive. Clearing `registered` makes a later
        // UnregisterBody or UnregisterCollider return at its first check, before it reaches the
        // lists or Bullet.
        RemoveBodyFromWorld(*b);
        b->registered = false;
    }
    for (auto* list : {&statics_, &followers_})
        for (ColliderState* s : *list) {
            RemoveOwnFromWorld(*s);
            s->registered = false;
        }
    world_.reset();
    // If another world has taken over g_world, its callbacks are left in place. The averaging
    // callbacks use nothing but their arguments and can stay set.
    if (g_world == this) {
        g_world = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

// Creates the world on first use. InstallPhysics adds it as a subsystem, and its constructor sets
// g_world, which the return line depends on.
PhysicsWorld& PhysicsWorld::Ensure() {
    if (!g_world) InstallPhysics(Engine::Current());
    return *g_world;
}

void PhysicsWorld::OnSceneUnloading(Scene&) { unloading_ = true; }
void PhysicsWorld::OnSceneLoaded(Scene&) { unloading_ = false; }

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Each Bullet body holds its own copy of gravity, so setting it on the world does not reach
    // bodies already added. The wake-up is needed because a sleeping body would hang where it is
    // under the new gravity.
    for (BodyState* b : bodies_) {
        PushBodySettings(*b);
        b->bt->activate();
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("Physics.IgnoreLayerCollision: layers must be 0..31 (got {} and {})", a, b);
        return;
    }
    const bool was = LayersCollide(a, b);
    if (was == collide) return;
    if (collide) {
        // Both rows are written so that the matrix stays symmetric. Turning off layers 3 and 5
        // clears bit 5 in row 3 and bit 3 in row 5; with a equal to b both lines touch the same
        // bit.
        collisionMask_[a] |= 1u << b;
        collisionMask_[b] |= 1u << a;
    } else {
        collisionMask_[a] &= ~(1u << b);
        collisionMask_[b] &= ~(1u << a);
    }
    // Existing pairs were filtered with the old matrix: let the objects on these layers be paired again.
    auto onLayers = [&](const Collider* c) { return c->layer() == a || c->layer() == b; };
    for (BodyState* body : bodies_) {
        bool touches = false;
        // One solid on either layer is enough, because the whole body is a single Bullet object.
        // Its triggers and meshes are objects of their own and are caught in the followers_ loop
        // below.
        for (Collider* c : body->solids) touches = touches || onLayers(c);
        if (touches && body->inWorld) RefilterObject(body->bt.get());
    }
    for (auto* list : {&statics_, &followers_})
        for (ColliderState* s : *list)
            if (s->inWorld && onLayers(s->owner)) RefilterObject(s->bt.get());
}

// The smaller ID goes into the upper half, so the key is the same whichever collider comes first:
// IDs 7 and 3 both ways give (3 << 32) | 7.
static uint64_t ColliderPairKey(const Collider& a, const Collider& b) {
    uint32_t ia = static_cast<uint32_t>(a.GetInstanceID()), ib = static_cast<uint32_t>(b.GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

void PhysicsWorld::SetIgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const uint64_t key = ColliderPairKey(a, b);
    // insert and erase both tell whether the set changed, so a repeated call stops here and does
    // not tear down pairs for nothing.
    const bool changed = ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0;
    if (!changed) return;
    for (const Collider* c : {&a, &b}) {
        const ColliderState* s = c->state();
        if (!s || !s->registered) continue;
        // A collider with an object of its own is paired anew by itself; a solid of a body takes
        // the whole body with it. One that is out of the world needs nothing, as it is filtered
        // when it enters.
        if (s->role == ColliderState::Role::Own && s->inWorld) RefilterObject(s->bt.get());
        if (s->role == ColliderState::Role::Child && s->body && s->body->inWorld)
            RefilterObject(s->body->bt.get());
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    // The empty test spares the key and the lookup in the common case, as this runs for pairs of
    // shapes as well as pairs of objects.
    return !ignoredPairs_.empty() && ignoredPairs_.count(ColliderPairKey(a, b)) > 0;
}

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    return LayersCollide(a.layer(), b.layer()) && !IsIgnored(a, b);
}

// The cheap rules come first and the collider rules last. A kinematic body against a static wall
// stops at the kind test, while a static trigger against that body goes on to the layers. A body's
// own triggers and meshes carry the same body pointer, so they do not meet its solids.
bool PhysicsWorld::ShouldPair(const PhysObject& a, const PhysObject& b) const {
    if (a.placeholder || b.placeholder) return false;
    const BodyState* ba = a.body;
    const BodyState* bb = b.body;
    if (ba && ba == bb) return false;  // parts of one body never touch each other
    if ((ba && !ba->owner->detectCollisions()) || (bb && !bb->owner->detectCollisions())) return false;
    if (a.trigger || b.trigger) {
        if (!ba && !bb) return false;  // a trigger reports only with a Rigidbody on one side
    } else if (a.kind != ObjectKind::Dynamic && b.kind != ObjectKind::Dynamic) {
        return false;  // static and kinematic things do not push each other
    }
    if (a.collider && b.collider) return PairAllowed(*a.collider, *b.collider);
    // Compound bodies: pair when any two of their colliders may touch (children are filtered again).
    const Collider* const* la = a.collider ? &a.collider : ba->solids.data();
    const size_t na = a.collider ? 1 : ba->solids.size();
    const Collider* const* lb = b.collider ? &b.collider : bb->solids.data();
    const size_t nb = b.collider ? 1 : bb->solids.size();
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j)
            if (PairAllowed(*la[i], *lb[j])) return true;
    return false;
}

// Taking the object out drops its pairs, and adding it again makes the broadphase ask PairFilter
// afresh. Group and mask are read first because the proxy holding them goes with the removal. The
// activation state is put back so that a change of filter leaves a sleeping body asleep.
void PhysicsWorld::RefilterObject(btRigidBody* bt) {
    if (!bt || !bt->getBroadphaseHandle()) return;
    const int state = bt->getActivationState();
    const int group = bt->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = bt->getBroadphaseHandle()->m_collisionFilterMask;
    world_->removeRigidBody(bt);
    world_->addRigidBody(bt, group, mask);
    if (!bt->isStaticObject()) bt->forceActivationState(state);
}

// Turns a Bullet hit into a Collider. Objects standing for one collider name it directly and
// ignore childIndex; for the rest childIndex is a position in solids, because RebuildBody adds the
// children in that order. An index outside the list gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    auto* o = static_cast<const PhysObject*>(object->getUserPointer());
    if (!o) return nullptr;
    if (o->collider) return o->collider;
    if (!o->body) return nullptr;
    const auto& solids = o->body->solids;
    if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
        return solids[static_cast<size_t>(childIndex)];
    return nullptr;
}

// A length that surely passes everything in the broadphase: the distance to the farthest corner of
// its overall box, plus one metre. From the centre of a box reaching from -10 to 10 on each axis
// that is 17.32 + 1.
float PhysicsWorld::QueryReach(const btVector3& from) const {
    btVector3 mn, mx;
    broadphase_->getBroadphaseAabb(mn, mx);
    float far2 = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner: i = 5, binary 101, takes the maximum x, the
        // minimum y and the maximum z.
        btVector3 corner((i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z());
        far2 = std::max(far2, (corner - from).length2());
    }
    return std::sqrt(far2) + 1.0f;
}

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const BodyState* b : bodies_)
        if (b->inWorld && b->obj.kind == ObjectKind::Dynamic && b->bt->isActive()) ++n;
    return n;
}

// Gives the pose of the Bullet shape, with the collider's centre offset included, and not that of
// its Transform. It returns false and leaves `out` untouched for wheels, for empty meshes and for
// anything not in the world at the moment, such as a body taken out to be rebuilt.
bool PhysicsWorld::ShapeWorldTransform(const Collider& c, btTransform& out) const {
    const ColliderState* s = c.state();
    if (!s || !s->registered) return false;
    if (s->role == ColliderState::Role::Own) {
        if (!s->inWorld) return false;
        out = s->bt->getWorldTransform();
        return true;
    }
    if (s->role == ColliderState::Role::Child && s->body && s->body->inWorld) {
        const BodyState& b = *s->body;
        // Without a compound the body uses the shape of its one solid directly, so the two poses
        // are the same.
        if (!b.compound) {
            out = b.bt->getWorldTransform();
            return true;
        }
        for (size_t i = 0; i < b.solids.size(); ++i)
            if (b.solids[i] == &c) {
                out = b.bt->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(i));
                return true;
            }
    }
    return false;
}

// [SECTION] Registration ------------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    // The search starts at the collider's own object and the nearest registered body wins.
    // Unregistered ones are passed over, which is how UnregisterBody gets its colliders to land on
    // a body further up.
    for (GameObject* g = c.gameObject(); g; g = g->parent())
        for (const auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state_ && rb->state_->registered)
                return rb;
    return nullptr;
}

// Creates the state on first use and keeps it for later registrations; a second call while
// registered does nothing. The shape is marked dirty so that it is built from the collider's
// present values. Attach then picks the role, and the Bullet object appears at the next Flush.
void PhysicsWorld::RegisterCollider(Collider& c) {
    if (!c.state_) c.state_ = std::make_unique<ColliderState>(c);
    ColliderState& s = *c.state_;
    if (s.registered) return;
    s.registered = true;
    s.generation++;
    s.shapeDirty = true;
    ++colliderCount_;
    Attach(c);
}

void PhysicsWorld::UnregisterCollider(Collider& c) {
    ColliderState* s = c.state_.get();
    if (!s || !s->registered) return;
    // This runs before Detach, which clears the role and the body of the state.
    DropPairsOf(c);
    Detach(c);
    s->registered = false;
    --colliderCount_;
}

// A change can alter the role as well as the shape, for example when a solid becomes a trigger, so
// the collider is taken off and attached again. An unregistered one just remembers that its shape
// is out of date.
void PhysicsWorld::ColliderChanged(Collider& c) {
    ColliderState* s = c.state_.get();
    if (!s) return;
    s->shapeDirty = true;
    if (!s->registered) return;
    Detach(c);
    Attach(c);
}

// Gives the collider one of three roles: Wheel, Child (a solid inside its body's shape) or Own (a
// Bullet object of its own). It needs an existing state that is in no list, so callers run Detach
// first or come from a fresh registration. Bullet objects are not built here but queued for Flush.
void PhysicsWorld::Attach(Collider& c) {
    ColliderState& s = *c.state_;
    Rigidbody* rb = FindBody(c);
    BodyState* body = rb ? rb->state_.get() : nullptr;
    s.transform = c.transform();
    s.body = body;
    if (auto* wheel = dynamic_cast<WheelCollider*>(&c)) {
        s.role = ColliderState::Role::Wheel;
        if (body) {
            body->wheels.push_back(wheel);
            // Without a body the wheel keeps its role and stays idle; RegisterBody attaches it
            // again when a body turns up above it.
            WheelsChanged(*body);
        }
        return;
    }
    ShapeDesc d;
    c.DescribeShape(d);
    // Triggers stay out of the body's shape because Bullet's no-response flag holds for a whole
    // object. Meshes stay out because Bullet's triangle mesh shape is meant for static or
    // kinematic objects. Both become followers that are moved along with the body.
    if (body && !c.isTrigger() && d.type != ShapeDesc::Type::Mesh) {
        s.role = ColliderState::Role::Child;
        body->solids.push_back(&c);
        MarkBodyDirty(*body);
        // The body leaves the world until Flush rebuilds it with the new solid, so its old shape
        // and mass are not stepped in the meantime.
        RemoveBodyFromWorld(*body);
        return;
    }
    if (body && d.type == ShapeDesc::Type::Mesh && !rb->isKinematic())
        Debug::LogWarning(
            "MeshCollider on '{}' belongs to the dynamic Rigidbody of '{}': it blocks other bodies "
            "but does not move its own (use box, sphere or capsule colliders there)",
            c.name(), rb->name());
    s.role = ColliderState::Role::Own;
    s.obj.kind = body ? ObjectKind::Follower : ObjectKind::Static;
    s.obj.trigger = c.isTrigger();
    s.obj.collider = &c;
    s.obj.body = body;
    s.obj.listenSig = ~0ull;
    s.obj.listenStep = 0;
    // listIndex remembers the place in the list, so that Detach can remove the entry without a
    // search.
    auto& list = body ? followers_ : statics_;
    s.listIndex = static_cast<int>(list.size());
    list.push_back(&s);
    if (!body) s.transform->WatchMoves();  // its moves from now on are listed for SyncStatics
    if (body) body->followers.push_back(&c);
    MarkColliderDirty(s);
}

// Undoes Attach role by role and ends with no role and no body. The built shape is kept, so
// attaching again reuses it unless it is marked dirty or the scale has changed.
void PhysicsWorld::Detach(Collider& c) {
    ColliderState& s = *c.state_;
    switch (s.role) {
        case ColliderState::Role::Child:
            if (s.body) {
                EraseValue(s.body->solids, &c);
                MarkBodyDirty(*s.body);
                RemoveBodyFromWorld(*s.body);  // its compound still points at this shape
            }
            break;
        case ColliderState::Role::Wheel:
            // The readings go back to rest, or values from the last step would remain on a wheel
            // that no vehicle drives any more.
            static_cast<WheelCollider&>(c).index_ = -1;
            static_cast<WheelCollider&>(c).grounded_ = false;
            static_cast<WheelCollider&>(c).rpm_ = 0.0f;
            static_cast<WheelCollider&>(c).hasPose_ = false;
            if (s.body) {
                EraseValue(s.body->wheels, static_cast<WheelCollider*>(&c));
                WheelsChanged(*s.body);
            }
            break;
        case ColliderState::Role::Own: {
            if (s.inWorld) {
                // The box is read while the object is still in the broadphase and used after the
                // removal, so bodies that leaned on this collider wake up and notice that it has
                // gone.
                btVector3 mn, mx;
                s.bt->getAabb(mn, mx);
                RemoveOwnFromWorld(s);
                WakeAround(mn, mx);
            }
            auto& list = s.obj.kind == ObjectKind::Follower ? followers_ : statics_;
            // The last entry moves into the gap and takes over the index: removing entry 1 of 5
            // puts entry 4 in its place. When the entry is itself the last, it is written onto
            // itself and popped. The order of these lists therefore changes over time.
            if (s.listIndex >= 0 && s.listIndex < static_cast<int>(list.size()) && list[s.listIndex] == &s) {
                list[s.listIndex] = list.back();
                list[s.listIndex]->listIndex = s.listIndex;
                list.pop_back();
            }
            s.listIndex = -1;
            if (s.body) EraseValue(s.body->followers, &c);
            // The queue may still hold an entry for this collider, and with the flag off Flush
            // passes over it. If Attach queues it again, the first entry builds it and the second
            // finds the flag cleared.
            s.dirty = false;
            break;
        }
        case ColliderState::Role::None:
            break;
    }
    s.role = ColliderState::Role::None;
    s.body = nullptr;
}

// Works in whichever order colliders and bodies are registered: colliders that came first, as
// statics or under a body further up, are moved over at the end. The body enters the Bullet world
// at the next Flush.
void PhysicsWorld::RegisterBody(Rigidbody& rb) {
    if (!rb.state_) rb.state_ = std::make_unique<BodyState>(rb);
    BodyState& b = *rb.state_;
    if (b.registered) return;
    b.registered = true;
    b.transform = rb.transform();
    b.listIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    MarkBodyDirty(b);
    // Colliders below that now belong to this body move over to it.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>(true)) {
        ColliderState* s = c->state_.get();
        if (!s || !s->registered || s->body == &b) continue;
        // A collider below another registered Rigidbody that is nearer to it stays with that one.
        if (FindBody(*c) != &rb) continue;
        Detach(*c);
        Attach(*c);
    }
}

void PhysicsWorld::UnregisterBody(Rigidbody& rb) {
    BodyState* b = rb.state_.get();
    if (!b || !b->registered) return;
    RemoveBodyFromWorld(*b);
    // The flag is cleared before the colliders are attached again, as FindBody would otherwise
    // hand them straight back to this body.
    b->registered = false;
    b->dirty = false;
    if (b->listIndex >= 0 && b->listIndex < static_cast<int>(bodies_.size()) && bodies_[b->listIndex] == b) {
        bodies_[b->listIndex] = bodies_.back();
        bodies_[b->listIndex]->listIndex = b->listIndex;
        bodies_.pop_back();
    }
    b->listIndex = -1;
    // Its colliders fall back to a body further up, or become static.
    std::vector<Collider*> members(b->solids.begin(), b->solids.end());
    members.insert(members.end(), b->followers.begin(), b->followers.end());
    members.insert(members.end(), b->wheels.begin(), b->wheels.end());
    for (Collider* c : members) {
        Detach(*c);
        Attach(*c);
    }
    b->solids.clear();
    b->followers.clear();
    b->wheels.clear();
    b->vehicle.reset();
    vehiclesDirty_ = true;
    b->compound.reset();
}

// Only marks the body. It stays in the world with its old settings until Flush rebuilds it.
void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (rb.state_ && rb.state_->registered) MarkBodyDirty(*rb.state_);
}

// Wheels have no queue of their own: the dirty body brings RebuildBody, which calls RebuildVehicle
// when wheelsDirty is set.
void PhysicsWorld::WheelsChanged(BodyState& b) {
    b.wheelsDirty = true;
    MarkBodyDirty(b);
}

// The flag keeps the collider from being queued again while it waits. Flush fetches the owner
// through get() and skips entries that have become null.
void PhysicsWorld::MarkColliderDirty(ColliderState& s) {
    if (s.dirty) return;
    s.dirty = true;
    dirtyColliders_.emplace_back(s.owner);
}

void PhysicsWorld::MarkBodyDirty(BodyState& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies_.emplace_back(b.owner);
}

// The vehicle goes out together with its body, and vehiclesDirty_ makes FixedStep gather the list
// anew without it. RebuildVehicle puts it back in after the body has returned. A second call finds
// inWorld false and leaves Bullet alone.
void PhysicsWorld::RemoveBodyFromWorld(BodyState& b) {
    if (b.vehicle) {
        b.vehicle->inWorld = false;
        vehiclesDirty_ = true;
    }
    if (b.inWorld) {
        world_->removeRigidBody(b.bt.get());
        b.inWorld = false;
    }
}

void PhysicsWorld::RemoveOwnFromWorld(ColliderState& s) {
    if (!s.inWorld) return;
    world_->removeRigidBody(s.bt.get());
    s.inWorld = false;
}

void PhysicsWorld::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
    // The broadphase's own box test allocates its traversal stack each time; this one keeps it.
    static thread_local btNodeStack stack;
    WakeCallback wake;
    // Resting bodies may sit slightly clear of the surface, so the region grows by 5 cm on each
    // side to reach them.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin - margin, aabbMax + margin);
    for (btDbvt& set : broadphase_->m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, stack, wake);
}

// [SECTION] Building Bullet objects -------------------------------------------------------------------------

btTransform PhysicsWorld::ObjectPose(const Transform& t) const { return ToBt(t.position(), t.rotation()); }

// Bullet puts a body's origin at its centre of mass, while a Transform has its own pivot. With the
// object at y = 1 and comLocal at y = -0.5, unrotated, the Bullet frame lies at y = 0.5.
// WriteBackBodies does the reverse.
btTransform PhysicsWorld::BodyFrame(const BodyState& b, const Vector3& pos, const Quaternion& rot) const {
    return ToBt(pos + rot * b.comLocal, rot);
}

void PhysicsWorld::Flush() {
    // flushing_ turns a nested call into a no-op, so the queues are not cleared under the outer
    // loops. Those loops go by index, which stays valid if a rebuild appends an entry.
    if (flushing_ || (dirtyBodies_.empty() && dirtyColliders_.empty())) return;
    flushing_ = true;
    // Bodies first: their rebuild may turn colliders into followers.
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody* rb = dirtyBodies_[i].get();
        if (!rb || !rb->state_) continue;
        BodyState& b = *rb->state_;
        // Entries of bodies that were unregistered since, or already rebuilt, are dropped here
        // without work.
        if (b.registered && b.dirty) RebuildBody(b);
        b.dirty = false;
    }
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i].get();
        if (!c || !c->state_) continue;
        ColliderState& s = *c->state_;
        if (s.registered && s.dirty && s.role == ColliderState::Role::Own) BuildOwn(s);
        s.dirty = false;
    }
    dirtyColliders_.clear();
    flushing_ = false;
}

// Makes the Bullet shape with the scale baked in, its placement relative to the object's pose, and
// the volume that RebuildBody shares the mass by. The old shape is freed at once, so the object
// using it must be out of the world; both callers see to that. A type that yields no shape leaves
// s.shape null.
void PhysicsWorld::BuildShape(ColliderState& s) {
    ShapeDesc d;
    s.owner->DescribeShape(d);
    const Vector3 scale = s.owner->transform()->lossyScale();
    const Vector3 a = glm::abs(scale);
    // The shape goes before the mesh because a triangle mesh shape reads the arrays that MeshData
    // owns.
    s.shape.reset();
    s.mesh.reset();
    s.placement = btTransform::getIdentity();
    s.volume = 0.0f;
    btCollisionShape* shape = nullptr;
    switch (d.type) {
        case ShapeDesc::Type::Box: {
            // Bullet wants half sizes: a size of 2 at scale 1.5 gives 1.5. The floor keeps a flat
            // box, with a size of 0 on one axis, from having no thickness.
            const Vector3 he = glm::max(glm::abs(d.size * scale) * 0.5f, Vector3(1e-4f));
            auto* box = new btBoxShape(ToBt(he));
            // Bullet's usual 0.04 margin would be more than the half thickness of a thin box. A
            // smallest half size of 0.1 gives 0.025; from 0.16 upwards it is 0.04.
            box->setMargin(std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z})));
            shape = box;
            s.volume = 8.0f * he.x * he.y * he.z;
            // The centre takes the signed scale, so a mirrored object has its box on the other
            // side, while the sizes above use absolute values.
            s.placement.setOrigin(ToBt(d.center * scale));
            break;
        }
        case ShapeDesc::Type::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 2, 1) becomes 1.0.
            const float r = std::max(d.radius * std::max({a.x, a.y, a.z}), 1e-4f);
            shape = new btSphereShape(r);
            s.volume = 4.18879f * r * r * r;
            s.placement.setOrigin(ToBt(d.center * scale));
            break;
        }
        case ShapeDesc::Type::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            // The larger scale of the two cross axes sets the radius, and the capsule's own axis
            // sets its height. Bullet counts just the cylinder between the caps: height 2 with
            // radius 0.5 leaves 1.0. A height below two radii gives 0, which makes it a sphere.
            const float radial = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float r = std::max(d.radius * radial, 1e-4f);
            const float length = std::max(d.height * a[axis] - 2.0f * r, 0.0f);
            if (axis == 0)
                shape = new btCapsuleShapeX(r, length);
            else if (axis == 1)
                shape = new btCapsuleShape(r, length);
            else
                shape = new btCapsuleShapeZ(r, length);
            s.volume = 3.14159265f * r * r * length + 4.18879f * r * r * r;
            s.placement.setOrigin(ToBt(d.center * scale));
            break;
        }
        case ShapeDesc::Type::Mesh: {
            // Without data or a full triangle the shape stays null, and BuildOwn then adds nothing
            // to the world.
            if (!d.vertices || !d.indices || d.indices->size() < 3) break;
            auto mesh = std::make_unique<MeshData>();
            mesh->vertices.reserve(d.vertices->size() * 3);
            for (const Vector3& v : *d.vertices) {
                const Vector3 p = v * scale;
                mesh->vertices.insert(mesh->vertices.end(), {p.x, p.y, p.z});
            }
            mesh->indices.reserve(d.indices->size());
            for (uint32_t i : *d.indices) mesh->indices.push_back(static_cast<int>(i));
            // Bullet keeps pointers into these vectors instead of copying them, so the vectors
            // must not change or go away while the shape lives. Moving the unique_ptr into s.mesh
            // leaves their addresses as they are. Indices beyond a multiple of three are cut off
            // by the division.
            mesh->arrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(d.vertices->size()),
                mesh->vertices.data(), 3 * static_cast<int>(sizeof(float)));
            shape = new btBvhTriangleMeshShape(mesh->arrays.get(), true);
            s.mesh = std::move(mesh);
            break;
        }
        case ShapeDesc::Type::Wheel:
        case ShapeDesc::Type::None:
            break;
    }
    // ChildShapesMayTouch reads this pointer to find the collider behind a child of a compound.
    if (shape) shape->setUserPointer(s.owner);
    s.shape.reset(shape);
    s.builtScale = scale;
    s.shapeDirty = false;
}

// Builds the separate object of a static collider, trigger or mesh and puts it into the world. The
// btRigidBody is reused between builds, so everything that depends on the role is set again each
// time.
void PhysicsWorld::BuildOwn(ColliderState& s) {
    RemoveOwnFromWorld(s);
    s.dirty = false;
    Transform* t = s.owner->transform();
    s.transform = t;
    if (s.shapeDirty || !SameScale(s.builtScale, t->lossyScale())) BuildShape(s);
    if (!s.shape) return;  // an empty mesh: nothing to add
    if (!s.bt) {
        btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, s.shape.get());
        s.bt = std::make_unique<btRigidBody>(ci);
    } else {
        s.bt->setCollisionShape(s.shape.get());
    }
    const bool follower = s.obj.kind == ObjectKind::Follower;
    // The three flags are cleared first because the same object may have been static before and
    // follow a body now, or may have stopped being a trigger.
    int flags = s.bt->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.obj.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.bt->setCollisionFlags(flags);
    s.bt->setFriction(s.owner->material().dynamicFriction);
    s.bt->setRestitution(s.owner->material().bounciness);
    s.obj.bt = s.bt.get();
    s.bt->setUserPointer(&s.obj);
    const btTransform pose = ObjectPose(*t) * s.placement;
    s.bt->setWorldTransform(pose);
    // With equal poses and zero velocities the object appears standing still. A different
    // interpolation pose would make Bullet see a follower as sweeping in from its old place.
    s.bt->setInterpolationWorldTransform(pose);
    s.bt->setLinearVelocity(btVector3(0, 0, 0));
    s.bt->setAngularVelocity(btVector3(0, 0, 0));
    if (s.obj.trigger && !follower)  // static triggers live in a tree of their own that rays can skip
        world_->addRigidBody(s.bt.get(), SplitBroadphase::kStaticTriggerGroup, btBroadphaseProxy::AllFilter);
    else if (!follower)  // so do the other statics (wheel rays take theirs from a per-car list)
        world_->addRigidBody(s.bt.get(), SplitBroadphase::kStaticGroup, SplitBroadphase::kStaticMask);
    else
        world_->addRigidBody(s.bt.get());
    if (follower) s.bt->forceActivationState(DISABLE_DEACTIVATION);
    s.inWorld = true;
    s.seenVersion = t->version();
    if (!bodies_.empty()) {  // a collider appearing inside sleeping bodies wakes them
        btVector3 mn, mx;
        s.bt->getAabb(mn, mx);
        WakeAround(mn, mx);
    }
}

// Rebuilds the body from its solids: shape poses, centre of mass, shape, mass and inertia, then
// the settings, and back into the world. The body is taken out first, as Bullet must not step an
// object whose shape is being replaced. Velocities of a dynamic body are left alone, so a collider
// added in flight does not stop it.
void PhysicsWorld::RebuildBody(BodyState& b) {
    Rigidbody& rb = *b.owner;
    RemoveBodyFromWorld(b);
    b.dirty = false;
    Transform* t = rb.transform();
    b.transform = t;
    const Vector3 objPos = t->position();
    const Quaternion objRot = t->rotation();
    const btTransform toObject = ToBt(objPos, objRot).inverse();

    // Each solid's shape pose in the object's frame, and the volume-weighted centre.
    std::vector<btTransform> inObject;
    inObject.reserve(b.solids.size());
    float totalVolume = 0.0f;
    btVector3 weighted(0, 0, 0), plain(0, 0, 0);
    for (Collider* c : b.solids) {
        ColliderState& s = *c->state_;
        if (s.shapeDirty || !SameScale(s.builtScale, c->transform()->lossyScale())) BuildShape(s);
        inObject.push_back(toObject * ObjectPose(*c->transform()) * s.placement);
        totalVolume += s.volume;
        // Volumes of 8 at x = 0 and 2 at x = 5 put the centre at x = 10 / 10 = 1. A centre set by
        // the user wins over this one, and the plain average serves when no solid has a volume.
        weighted += inObject.back().getOrigin() * s.volume;
        plain += inObject.back().getOrigin();
    }
    if (rb.customCenterOfMass_)
        b.comLocal = rb.centerOfMass_;
    else if (totalVolume > 0.0f)
        b.comLocal = FromBt(weighted / totalVolume);
    else if (!b.solids.empty())
        b.comLocal = FromBt(plain / static_cast<float>(b.solids.size()));
    else
        b.comLocal = Vector3(0.0f);
    const btTransform fromCom = btTransform(btQuaternion::getIdentity(), ToBt(b.comLocal)).inverse();

    // The shape: a collider's own shape when it sits at the centre of mass, else a compound.
    b.compound.reset();
    // A single solid is recorded here even when it needs a compound, so filtering and ColliderOf
    // can name it without a child index.
    b.obj.collider = nullptr;
    b.obj.placeholder = false;
    btCollisionShape* shape = nullptr;
    std::vector<btTransform> inBody;
    for (const btTransform& p : inObject) inBody.push_back(fromCom * p);
    if (b.solids.empty()) {
        shape = b.placeholderShape.get();
        // ShouldPair turns down anything marked as a placeholder, so the sphere never gets a pair.
        b.obj.placeholder = true;
    } else if (b.solids.size() == 1 && NearlyIdentity(inBody[0])) {
        // A box centred at (0, 1, 0) on the body's own object moves the centre of mass there too,
        // which leaves no offset, and its shape is used as it is. A custom centre of mass or a
        // rotated child object leads to the compound below.
        shape = b.solids[0]->state_->shape.get();
        b.obj.collider = b.solids[0];
    } else {
        // The argument turns on Bullet's tree over the children, which pays off once there are
        // more than eight to test. Child i is solids[i]; ColliderOf, ShapeWorldTransform and
        // SyncBodies depend on that.
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
        for (size_t i = 0; i < b.solids.size(); ++i)
            b.compound->addChildShape(inBody[i], b.solids[i]->state_->shape.get());
        shape = b.compound.get();
        if (b.solids.size() == 1) b.obj.collider = b.solids[0];
    }

    // Mass and inertia: each solid takes a share of the mass by volume; moments add about the centre.
    const bool kinematic = rb.isKinematic_;
    const float mass = std::max(rb.mass_, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.solids.empty()) {
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a ball of 0.5 m
        } else {
            btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
            for (size_t i = 0; i < b.solids.size(); ++i) {
                const ColliderState& s = *b.solids[i]->state_;
                // With a mass of 5 and volumes of 8 and 2 the shares are 4 and 1.
                const float share = totalVolume > 0.0f ? mass * s.volume / totalVolume
                                                       : mass / static_cast<float>(b.solids.size());
                btVector3 local(0, 0, 0);
                s.shape->calculateLocalInertia(share, local);
                const btMatrix3x3& r = inBody[i].getBasis();
                btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
                btMatrix3x3 rotated = r * diag * r.transpose();
                const btVector3 d = inBody[i].getOrigin();
                const float dd = d.length2();
                // The parallel axis rule, |d|² on the diagonal minus the products of d. A share of
                // 2 kg at d = (3, 0, 0) adds nothing about x and 18 about y and about z.
                btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                  dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                  dd - d.z() * d.z());
                for (int r0 = 0; r0 < 3; ++r0)
                    for (int c0 = 0; c0 < 3; ++c0) sum[r0][c0] += rotated[r0][c0] + shift[r0][c0] * share;
            }
            // Bullet stores a body's inertia as three values along its own axes, so the diagonal
            // is kept and the products off it are dropped.
            inertia = btVector3(sum[0][0], sum[1][1], sum[2][2]);
        }
    }
    btRigidBody* bt = b.bt.get();
    bt->setCollisionShape(shape);
    int flags = bt->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        // Bullet sets its static flag for zero mass. The flags were read before this and are
        // written back afterwards, which takes that bit off again; with it the body would count as
        // static and be left out of the list that EngineWorld walks.
        bt->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        bt->setMassProps(mass, inertia);
    }
    bt->setCollisionFlags(flags);
    b.inertia = FromBt(inertia);
    b.obj.kind = kinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;
    b.obj.bt = bt;
    b.obj.body = &b;
    b.obj.listenSig = ~0ull;
    b.obj.listenStep = 0;
    const btTransform frame = BodyFrame(b, objPos, objRot);
    bt->setWorldTransform(frame);
    bt->setInterpolationWorldTransform(frame);
    // The world-space inertia depends on the rotation, so it is worked out after the pose has been
    // set.
    bt->updateInertiaTensor();
    if (kinematic) {
        bt->setLinearVelocity(btVector3(0, 0, 0));
        bt->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Comes before addRigidBody, which gives the world's gravity to dynamic bodies unless
    // BT_DISABLE_WORLD_GRAVITY is already set. Added the other way round, a body without gravity
    // would get it first.
    PushBodySettings(b);
    world_->addRigidBody(bt);
    b.inWorld = true;
    bt->activate(true);
    b.seenVersion = t->version();
    // One version per solid, in the same order. hasChildObjects stays false when the solids all
    // sit on the body's own object, and SyncBodies then skips looking at children.
    b.childVersions.resize(b.solids.size());
    b.hasChildObjects = false;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        Transform* ct = b.solids[i]->transform();
        (void)ct->position();
        b.childVersions[i] = ct->version();
        b.hasChildObjects = b.hasChildObjects || ct != t;
    }
    // Wheels hang on the centre of mass: rebuild them with it.
    if (!b.wheels.empty() || b.vehicle) b.wheelsDirty = true;
    if (b.wheelsDirty) RebuildVehicle(b);
}

// Brings the vehicle in line with the registered wheels of this body. RebuildBody calls it after
// setting inWorld, because the vehicle copies that flag.
void PhysicsWorld::RebuildVehicle(BodyState& b) {
    b.wheelsDirty = false;
    // Wheels in hierarchy order, depth first from the body's object.
    std::vector<WheelCollider*> ordered;
    for (WheelCollider* w : b.owner->gameObject()->GetComponentsInChildren<WheelCollider>(true))
        if (w->state() && w->state()->registered && w->state()->body == &b) ordered.push_back(w);
    // Wheels that do not make it into the new order are left at -1.
    for (WheelCollider* w : b.wheels) w->index_ = -1;
    if (ordered.empty() || b.owner->isKinematic()) {
        b.vehicle.reset();
        vehiclesDirty_ = true;
        // A kinematic body has no vehicle, but its wheels still get their numbers.
        for (size_t i = 0; i < ordered.size(); ++i) ordered[i]->index_ = static_cast<int>(i);
        return;
    }
    if (!b.vehicle) b.vehicle = std::make_unique<CarVehicle>(*this, b);
    b.vehicle->Rebuild(ordered);
    b.vehicle->inWorld = b.inWorld;
    vehiclesDirty_ = true;
}

// Copies the settings that need no new shape. It runs on a rebuild, on a change of gravity and
// when the step length changes, so it must not depend on the body being in the world.
void PhysicsWorld::PushBodySettings(BodyState& b) {
    const Rigidbody& rb = *b.owner;
    btRigidBody* bt = b.bt.get();
    bt->setDamping(DragToDamping(rb.drag_, lastDt_), DragToDamping(rb.angularDrag_, lastDt_));
    const int c = static_cast<int>(rb.constraints_);
    // A set bit means frozen and gives a factor of 0, which cancels motion along or about that
    // axis; the others keep 1.
    auto freeAxis = [c](RigidbodyConstraints f) { return (c & static_cast<int>(f)) ? 0.0f : 1.0f; };
    bt->setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                  freeAxis(RigidbodyConstraints::FreezePositionY),
                                  freeAxis(RigidbodyConstraints::FreezePositionZ)));
    bt->setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                   freeAxis(RigidbodyConstraints::FreezeRotationY),
                                   freeAxis(RigidbodyConstraints::FreezeRotationZ)));
    if (rb.useGravity_ && !rb.isKinematic_) {
        bt->setFlags(bt->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt->setGravity(ToBt(gravity_));
    } else {
        bt->setFlags(bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt->setGravity(btVector3(0, 0, 0));
    }
    bt->setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
    if (rb.collisionMode_ != CollisionDetectionMode::Discrete && !b.obj.placeholder) {
        btVector3 mn, mx;
        bt->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 half = (mx - mn) * 0.5f;
        // The thinnest half size sets the scale. At 0.1 the sweep starts once a step moves the
        // body more than 0.05, with a sphere of radius 0.04 that fits inside the shape. A
        // threshold of 0 switches the sweep off.
        const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        bt->setCcdMotionThreshold(smallest * 0.5f);
        bt->setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        bt->setCcdMotionThreshold(0.0f);
    }
    // A Bullet body has one friction and one restitution, so the first solid speaks for all of
    // them.
    const PhysicMaterial m = b.solids.empty() ? PhysicMaterial{} : b.solids[0]->material();
    bt->setFriction(m.dynamicFriction);
    bt->setRestitution(m.bounciness);
}

// Moves the body at once without giving it speed: both Bullet poses are set, so nothing is swept
// in between, and a dynamic body keeps the velocity it had. If the body is out of the world or
// waiting for a rebuild, just the Transform moves and RebuildBody picks the pose up from there.
// Noting the version keeps SyncBodies from taking this for another move.
void PhysicsWorld::TeleportBody(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    Transform* t = b.owner->transform();
    t->SetPositionAndRotation(position, rotation);
    if (b.inWorld && !b.dirty) {
        const btTransform frame = BodyFrame(b, t->position(), t->rotation());
        b.bt->setWorldTransform(frame);
        b.bt->setInterpolationWorldTransform(frame);
        world_->updateSingleAabb(b.bt.get());
        if (b.obj.kind == ObjectKind::Dynamic) b.bt->activate();
    }
    (void)t->position();
    b.seenVersion = t->version();
}

// The first Flush builds what is queued, so the syncs compare against current objects. They may
// queue more, such as a rescaled shape or a collider that changed its body, and the second Flush
// builds that. Bodies come before followers because moving a body carries its followers along.
void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncStatics();
    SyncBodies();
    SyncFollowers();
    Flush();
}

// [SECTION] The step ----------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    if (std::fabs(dt - lastDt_) > 1e-7f) {
        lastDt_ = dt;  // drag depends on the step length
        for (BodyState* b : bodies_) PushBodySettings(*b);
    }
    // 1. take in what game code changed: new or resized colliders, moved transforms, kinematic targets
    SyncTransforms();
    // 2. wheel inputs
    if (vehiclesDirty_) {
        vehicles_.clear();
        for (BodyState* b : bodies_)
            if (b->vehicle && b->vehicle->inWorld) vehicles_.push_back(b->vehicle.get());
        vehiclesDirty_ = false;
    }
    for (CarVehicle* v : vehicles_) v->PushInputs(dt);
    // 3. one Bullet step of exactly dt
    ++stepCount_;
    stepping_ = true;
    // With zero substeps Bullet takes the whole dt in one step instead of saving up time and
    // interpolating, so BeforeEachStep runs once per call.
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    // 4. simulated poses out to the transforms (followers and wheels come along)
    WriteBackBodies();
    SyncFollowers();
    for (CarVehicle* v : vehicles_) v->PullState(dt);
    // 5. contacts and triggers: compare with the last step, then call back
    CollectContacts();
    DispatchContacts();
}

// The syncs collect colliders here instead of moving them at once, because Detach and Attach
// change the lists they are walking. The three syncs share the queue, and each empties it before
// it starts.
void PhysicsWorld::Reattach() {
    for (Collider* c : reattach_) {
        if (!c->state_ || !c->state_->registered) continue;
        Detach(*c);
        Attach(*c);
    }
    reattach_.clear();
}

void PhysicsWorld::UpdateVehicles(float dt) {
    for (CarVehicle* v : vehicles_) v->updateAction(world_.get(), dt);
}

void PhysicsWorld::SyncStatics() {
    // Transforms carrying static colliders list themselves when they move: only the statics on those
    // transforms are looked at (all of them once, the first time).
    Transform::TakeWatchedMoved(movedStatics_);
    if (staticsSeen_ && movedStatics_.empty()) return;
    reattach_.clear();
    // The first pass covers the full list; after that the moved transforms are enough. An object
    // can carry several static colliders, so its components are all looked at.
    if (!staticsSeen_) {
        staticsSeen_ = true;
        for (ColliderState* s : statics_) SyncStatic(*s);
    } else {
        for (Transform* t : movedStatics_) {
            GameObject* g = t->gameObject();
            if (!g) continue;
            for (const auto& component : g->components()) {
                auto* c = dynamic_cast<Collider*>(component.get());
                ColliderState* s = c ? c->state_.get() : nullptr;
                if (s && s->role == ColliderState::Role::Own && s->obj.kind == ObjectKind::Static &&
                    s->listIndex >= 0)
                    SyncStatic(*s);
            }
        }
    }
    Reattach();
}

// A moved static ends in one of three ways: it joins a body, it is queued for a rebuild because
// its scale changed, or its pose is updated in place. An unchanged version returns at once.
void PhysicsWorld::SyncStatic(ColliderState& s) {
    if (!s.inWorld || s.transform->version() == s.seenVersion) return;
    Transform* t = s.transform;
    if (FindBody(*s.owner)) {  // moved under a Rigidbody: it joins that body
        reattach_.push_back(s.owner);
        return;
    }
    btVector3 oldMin, oldMax;
    s.bt->getAabb(oldMin, oldMax);
    if (!SameScale(s.builtScale, t->lossyScale())) {
        s.shapeDirty = true;
        // The old shape leaves now and the new one enters at the next Flush. The old box is woken
        // here; BuildOwn wakes the new one.
        RemoveOwnFromWorld(s);
        MarkColliderDirty(s);
        WakeAround(oldMin, oldMax);
        return;
    }
    const btTransform pose = ObjectPose(*t) * s.placement;
    s.bt->setWorldTransform(pose);
    s.bt->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(s.bt.get());
    btVector3 newMin, newMax;
    s.bt->getAabb(newMin, newMax);
    // The two boxes are merged, so what rested at the old place and what is touched at the new one
    // both wake. A wall going from x 0..1 to x 5..6 wakes sleepers over the whole of 0..6.
    newMin.setMin(oldMin);
    newMax.setMax(oldMax);
    WakeAround(newMin, newMax);
    s.seenVersion = t->version();
}

// Takes in three kinds of change for each body: a rescale, a new pose from a move target or from
// the Transform, and child colliders that moved relative to the body. A rescale sends the body to
// be rebuilt and skips the other two.
void PhysicsWorld::SyncBodies() {
    reattach_.clear();
    for (BodyState* bp : bodies_) {
        BodyState& b = *bp;
        if (!b.inWorld || b.dirty) continue;
        btRigidBody* bt = b.bt.get();
        Transform* t = b.transform;
        const bool moved = t->version() != b.seenVersion;
        if (moved) {
            bool rescaled = false;
            for (Collider* c : b.solids)
                if (!SameScale(c->state_->builtScale, c->transform()->lossyScale())) rescaled = true;
            if (rescaled) {
                for (Collider* c : b.solids) c->state_->shapeDirty = true;
                MarkBodyDirty(b);
                RemoveBodyFromWorld(b);
                continue;
            }
        }
        if (b.hasMovePosition || b.hasMoveRotation) {
            const Vector3 p = b.hasMovePosition ? b.movePosition : t->position();
            const Quaternion q = b.hasMoveRotation ? b.moveRotation : t->rotation();
            // Targets serve one step. A missing half was filled from the Transform above, so
            // moving the position alone keeps the rotation.
            b.hasMovePosition = b.hasMoveRotation = false;
            const btTransform frame = BodyFrame(b, p, q);
            // If the Transform was moved as well, the sweep starts from where it was put and not
            // from the last stepped pose, so that jump does not count as speed.
            if (moved) bt->setInterpolationWorldTransform(BodyFrame(b, t->position(), t->rotation()));
            bt->setWorldTransform(frame);
            // A kinematic body sweeps from its last pose (Bullet derives its velocity); a dynamic one jumps.
            if (b.obj.kind == ObjectKind::Dynamic) bt->setInterpolationWorldTransform(frame);
            bt->activate(true);
            world_->updateSingleAabb(bt);
            t->SetPositionAndRotation(p, q);
            (void)t->position();
            b.seenVersion = t->version();
        } else if (moved) {
            const btTransform frame = BodyFrame(b, t->position(), t->rotation());
            bt->setWorldTransform(frame);
            // Both poses are set, so a Transform that was simply moved is a jump, for kinematic
            // bodies too.
            bt->setInterpolationWorldTransform(frame);
            bt->activate(true);
            world_->updateSingleAabb(bt);
            b.seenVersion = t->version();
        }
        // Taken here because the step is about to change it: this is the velocity the body brings
        // into its collisions.
        if (b.obj.kind == ObjectKind::Dynamic) b.preStepVelocity = FromBt(bt->getLinearVelocity());
        if (!b.hasChildObjects) continue;
        // Solid colliders on child objects that moved relative to the body (animated parts).
        for (size_t i = 0; i < b.solids.size() && i < b.childVersions.size(); ++i) {
            Collider* c = b.solids[i];
            Transform* ct = c->transform();
            if (ct == t || ct->version() == b.childVersions[i]) continue;
            if (!ct->IsChildOf(*t)) {  // re-parented away from the body
                reattach_.push_back(c);
                continue;
            }
            const btTransform toObject = ObjectPose(*t).inverse();
            const btTransform fromCom = btTransform(btQuaternion::getIdentity(), ToBt(b.comLocal)).inverse();
            // The same chain of transforms as in RebuildBody, so the result can be compared with
            // the child pose stored in the compound.
            const btTransform local = fromCom * toObject * ObjectPose(*ct) * c->state_->placement;
            b.childVersions[i] = ct->version();
            if (!SameScale(c->state_->builtScale, ct->lossyScale())) {
                c->state_->shapeDirty = true;
                MarkBodyDirty(b);
                RemoveBodyFromWorld(b);
                break;
            }
            if (!b.compound) {
                // A body using its solid's shape directly has no child pose to update. Once the
                // solid is off the centre the body is rebuilt, and the rebuild gives it a compound
                // if one is needed.
                if (!NearlyIdentity(local)) {
                    MarkBodyDirty(b);
                    RemoveBodyFromWorld(b);
                    break;
                }
                continue;
            }
            const btTransform& old = b.compound->getChildTransform(static_cast<int>(i));
            // A child's version can also change just because the body carried it along, with the
            // same pose relative to the body. Skipping that case lets the body fall asleep, since
            // the lines below wake it.
            if ((old.getOrigin() - local.getOrigin()).length2() < 1e-10f &&
                std::fabs(std::fabs(old.getRotation().dot(local.getRotation())) - 1.0f) < 1e-7f)
                continue;
            // Moves the child in place and refreshes the compound's box. The centre of mass and
            // the inertia stay as the last rebuild left them.
            b.compound->updateChildTransform(static_cast<int>(i), local, true);
            bt->activate(true);
            // The step refreshes the boxes of dynamic bodies only; a kinematic one is refreshed here.
            if (b.obj.kind != ObjectKind::Dynamic) world_->updateSingleAabb(bt);
        }
    }
    Reattach();
}

// Runs twice in a step: before it, to take in what game code moved, and after WriteBackBodies, to
// bring triggers and meshes along with the simulated bodies.
void PhysicsWorld::SyncFollowers() {
    reattach_.clear();
    for (size_t i = 0; i < followers_.size(); ++i) {
        ColliderState& s = *followers_[i];
        if (!s.inWorld) continue;
        // A follower sleeps with its body: pairs of a resting body's triggers and the statics around it are
        // then kept as they are instead of being tested again every step.
        if (s.body && s.body->inWorld && s.body->bt) {
            const int want = s.body->bt->isActive() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
            if (s.bt->getActivationState() != want) s.bt->forceActivationState(want);
        }
        if (s.transform->version() == s.seenVersion) continue;
        Transform* t = s.transform;
        if (s.body && !t->IsChildOf(*s.body->transform)) {  // re-parented away from its body
            reattach_.push_back(s.owner);
            continue;
        }
        if (!SameScale(s.builtScale, t->lossyScale())) {
            s.shapeDirty = true;
            RemoveOwnFromWorld(s);
            MarkColliderDirty(s);
            continue;
        }
        // The previous pose stays as Bullet's interpolation pose: a solid follower of a kinematic body
        // sweeps with it and pushes what it meets.
        s.bt->setWorldTransform(ObjectPose(*t) * s.placement);
        // EngineWorld's step does not refresh the boxes of kinematic objects, so it is done here.
        world_->updateSingleAabb(s.bt.get());
        s.seenVersion = t->version();
    }
    Reattach();
}

void PhysicsWorld::WriteBackBodies() {
    // The reverse of BodyFrame: a Bullet frame at y = 0.5 with comLocal at y = -0.5 puts the
    // unrotated object back at y = 1. Storing the version keeps SyncBodies from reading this write
    // as a move by game code.
    auto write = [](BodyState& b) {
        const btTransform& tr = b.bt->getWorldTransform();
        const Quaternion q = FromBt(tr.getRotation());
        const Vector3 p = FromBt(tr.getOrigin()) - q * b.comLocal;
        b.transform->SetPositionAndRotation(p, q);
        (void)b.transform->position();
        b.seenVersion = b.transform->version();
    };
    written_.clear();
    for (BodyState* bp : bodies_) {
        BodyState& b = *bp;
        if (!b.inWorld || b.obj.kind != ObjectKind::Dynamic || !b.bt->isActive()) continue;
        const float maxSpin = b.owner->maxAngularVelocity_;
        const btVector3 w = b.bt->getAngularVelocity();
        // The pose of this step is already final, so the limit shapes the next one. A spin of 14
        // under a limit of 7 is scaled by 0.5 and keeps its axis; a negative limit turns this off.
        if (maxSpin >= 0.0f && w.length2() > maxSpin * maxSpin)
            b.bt->setAngularVelocity(w * (maxSpin / w.length()));
        write(b);
        written_.push_back(&b);
    }
    // A body under another body's object moved along with it when the parent was written: write it again.
    for (int pass = 0; pass < 3 && written_.size() > 1; ++pass) {
        bool again = false;
        for (BodyState* b : written_) {
            // A version other than the one noted at the write means that a parent has moved this
            // body since. Each pass can settle a deeper level of nesting, and a pass that writes
            // nothing ends the loop early.
            if (b->transform->version() == b->seenVersion) continue;
            write(*b);
            again = true;
        }
        if (!again) break;
    }
}

}  // namespace engine::physics_detail

namespace engine {

// Adds a world only if the engine has none, so it can be called repeatedly. The engine's subsystem
// list takes ownership, and the constructor makes the new world the current one.
void InstallPhysics(Engine& engine) {
    if (!engine.GetSubsystem<physics_detail::PhysicsWorld>())
        engine.AddSubsystem(std::make_unique<physics_detail::PhysicsWorld>());
}

}  // namespace engine
