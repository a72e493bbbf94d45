// PhysicsWorld: the Bullet world behind the physics components, as an engine subsystem. It owns the Bullet
// objects' bookkeeping (which collider is in which Bullet object), pushes moved transforms in before each
// step, writes simulated poses out after it, tracks contact and trigger pairs and sends their callbacks.
//
// [SECTION] Shape descriptions   what a collider asks for
// [SECTION] Bullet objects       PhysObject: one btRigidBody in the world (static collider, body, follower)
// [SECTION] Component state      ColliderState, BodyState
// [SECTION] The world
//
// How colliders map onto Bullet objects:
//   - a collider with no Rigidbody above it is its own static object (Kind::Static);
//   - the solid colliders of a Rigidbody form that body's shape (one shape, or a compound of all of them);
//   - triggers and triangle meshes under a Rigidbody are their own objects that follow the body
//     (Kind::Follower), so each trigger reports its own overlaps and meshes keep exact triangles;
//   - wheels are not Bullet objects: they are the rays of the body's vehicle.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/physics/collision.h"
#include "split_broadphase.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class GameObject;
}  // namespace engine

namespace engine::physics_detail {

class CarVehicle;
struct BodyState;

// [SECTION] Shape descriptions ------------------------------------------------------------------------------

struct ShapeDesc {
    enum class Type { None, Box, Sphere, Capsule, Mesh, Wheel };
    Type type = Type::None;
    Vector3 center{0.0f};  // local, before scale
    Vector3 size{1.0f};    // box: full size
    float radius = 0.5f;
    float height = 2.0f;  // capsule: end to end
    int direction = 1;    // capsule axis
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<uint32_t>* indices = nullptr;
};

// [SECTION] Bullet objects ----------------------------------------------------------------------------------

enum class ObjectKind : uint8_t { Static, Dynamic, Kinematic, Follower };

// The user pointer of every btRigidBody the world adds.
struct PhysObject {
    btRigidBody* bt = nullptr;
    ObjectKind kind = ObjectKind::Static;
    bool trigger = false;          // a trigger collider's own object
    bool placeholder = false;      // a body without solid colliders: simulated, never touched or found
    Collider* collider = nullptr;  // the one collider of this object (null: a compound of body->solids)
    BodyState* body = nullptr;     // the body this object is, or follows
    // Which callbacks the objects behind this Bullet object listen to (kHookCollision | kHookTrigger),
    // refreshed when their component lists change.
    uint32_t listenMask = 0;
    uint64_t listenSig = ~0ull;
    uint64_t listenStep = 0;  // the step the mask was last checked in
};

// [SECTION] Component state --------------------------------------------------------------------------------

// Triangle arrays backing a mesh shape (Bullet keeps pointers into them).
struct MeshData {
    std::vector<float> vertices;  // x, y, z per vertex, scale applied
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

struct ColliderState {
    enum class Role : uint8_t { None, Own, Child, Wheel };

    explicit ColliderState(Collider& c) : owner(&c) {}
    ~ColliderState();

    Collider* owner;
    Role role = Role::None;
    bool registered = false;  // enabled and active: part of the world
    bool dirty = false;       // its own Bullet object needs building (Role::Own)
    bool inWorld = false;     // its own Bullet object is in the Bullet world
    uint32_t generation = 0;  // bumped at every registration (stale events are dropped)

    // The built shape, centred on the collider's centre; `placement` puts it in the object's frame.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
    btTransform placement = btTransform::getIdentity();
    Vector3 builtScale{0.0f};
    float volume = 0.0f;
    bool shapeDirty = true;

    // Role::Own: its own Bullet object (static, or following `body`).
    std::unique_ptr<btRigidBody> bt;
    PhysObject obj;
    int listIndex = -1;  // in the world's statics_ or followers_

    BodyState* body = nullptr;  // Child, Wheel, and followers
    Transform* transform = nullptr;
    uint32_t seenVersion = 0;  // transform version the Bullet pose matches
};

struct BodyState {
    explicit BodyState(Rigidbody& rb);
    ~BodyState();

    Rigidbody* owner;
    std::unique_ptr<btRigidBody> bt;
    PhysObject obj;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholderShape;
    std::vector<Collider*> solids;     // compound children, in this order
    std::vector<Collider*> followers;  // triggers and meshes with their own objects
    std::vector<WheelCollider*> wheels;
    std::unique_ptr<CarVehicle> vehicle;

    bool registered = false;
    bool dirty = false;        // needs rebuilding before the next step or query
    bool wheelsDirty = false;  // the vehicle needs rebuilding
    bool inWorld = false;
    int listIndex = -1;      // in the world's bodies_
    Vector3 comLocal{0.0f};  // centre of mass in the object's axes (metres)
    Vector3 inertia{1.0f};   // principal moments used
    Transform* transform = nullptr;
    uint32_t seenVersion = 0;
    Vector3 preStepVelocity{0.0f};  // linear velocity before the last step (impact speed of contacts)
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0.0f};
    Quaternion moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<uint32_t> childVersions;  // per solid: transform version when its placement was taken
    bool hasChildObjects = false;         // some solid sits on another object than the body's
};

// [SECTION] The world --------------------------------------------------------------------------------------

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current engine (null when none is installed) / installing it when needed.
    static PhysicsWorld* Current();
    static PhysicsWorld& Ensure();

    const char* name() const override { return "Physics"; }
    FrameSlot slot() const override { return FrameSlot::Physics; }
    void FixedStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;

    // ---- Components
    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c);
    void ColliderChanged(Collider& c);  // shape, trigger flag or material changed
    void RegisterBody(Rigidbody& rb);
    void UnregisterBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);      // mass, kinematic, centre of mass, detectCollisions: rebuild
    void PushBodySettings(BodyState& b);  // drag, gravity, constraints, sleeping, ccd
    void TeleportBody(BodyState& b, const Vector3& position, const Quaternion& rotation);
    void WheelsChanged(BodyState& b);

    // ---- Settings
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (collisionMask_[a & 31] >> (b & 31)) & 1u; }
    void SetIgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    bool PairAllowed(const Collider& a, const Collider& b) const;
    bool ShouldPair(const PhysObject& a, const PhysObject& b) const;

    // ---- Queries and helpers
    void Flush();           // builds what changed since the last step (queries call it first)
    void SyncTransforms();  // takes in moved transforms now
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    SplitBroadphase& broadphase() { return *broadphase_; }
    // The collider behind a Bullet object and a child index reported with a hit (compound bodies).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    float QueryReach(const btVector3& from) const;  // ray length that leaves every object behind
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int awakeBodyCount() const;
    int colliderCount() const { return colliderCount_; }
    // Pose of a collider's shape in the world (Bullet frame), and its world bounds; false when not built.
    bool ShapeWorldTransform(const Collider& c, btTransform& out) const;

    float fixedDeltaTime() const { return lastDt_; }
    void UpdateVehicles(float dt);  // inside Bullet's step, before integration

private:
    // Contact bookkeeping (see physics_world_contacts.cpp).
    struct PointRecord {
        uint64_t key = 0;
        uint32_t seq = 0;
        Collider* a = nullptr;  // the collider with the lower instance id
        Collider* b = nullptr;
        bool trigger = false;
        bool sleeping = false;
        btVector3 point;
        btVector3 normalTowardA;
        float distance = 0.0f;
        float impulse = 0.0f;
    };

    struct PairRecord {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool sleeping = true;
        uint32_t first = 0, count = 0;  // range in points_
    };

    struct TrackedPair {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        uint32_t genA = 0, genB = 0;
    };

    struct PendingEvent {
        int kind = 0;  // 0 enter, 1 stay, 2 exit
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        uint32_t genA = 0, genB = 0;
        int pair = -1;  // index in current_ (enter and stay)
        uint32_t order = 0;
    };

    // registration
    Rigidbody* FindBody(const Collider& c) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void MarkColliderDirty(ColliderState& s);
    void MarkBodyDirty(BodyState& b);
    void RemoveBodyFromWorld(BodyState& b);
    void RemoveOwnFromWorld(ColliderState& s);
    void BuildShape(ColliderState& s);
    void BuildOwn(ColliderState& s);
    void RebuildBody(BodyState& b);
    void RebuildVehicle(BodyState& b);
    void RefilterObject(btRigidBody* bt);  // drops its pairs so the filter runs again
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
    btTransform ObjectPose(const Transform& t) const;
    btTransform BodyFrame(const BodyState& b, const Vector3& pos, const Quaternion& rot) const;

    // step phases
    void SyncStatics();
    void SyncStatic(ColliderState& s);  // one static collider whose transform may have moved
    void SyncBodies();
    void SyncFollowers();
    void WriteBackBodies();
    void Reattach();  // colliders whose body changed by re-parenting
    void CollectContacts();
    void DispatchContacts();
    void DropPairsOf(Collider& c);  // a collider leaves: end its contacts now
    uint32_t ListenMask(PhysObject& o);
    void SendCollision(int kind, Collider& self, Collider& other, const PairRecord* pair, bool sideA);
    void SendTrigger(int kind, Collider& self, Collider& other);
    Vector3 VelocityOf(const Collider& c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<SplitBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t collisionMask_[32];
    std::unordered_set<uint64_t> ignoredPairs_;
    int colliderCount_ = 0;
    float lastDt_ = 0.02f;
    uint64_t stepCount_ = 0;
    bool staticsSeen_ = false;              // every static was looked at once
    std::vector<Transform*> movedStatics_;  // watched transforms that moved (see SyncStatics)
    bool flushing_ = false;
    bool unloading_ = false;
    bool stepping_ = false;

    std::vector<BodyState*> bodies_;
    std::vector<ColliderState*> statics_;
    std::vector<ColliderState*> followers_;
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<Rigidbody>> dirtyBodies_;
    std::vector<Collider*> reattach_;
    std::vector<CarVehicle*> vehicles_;  // the vehicles stepped, rebuilt when vehiclesDirty_
    bool vehiclesDirty_ = false;
    std::vector<BodyState*> written_;  // bodies written back this step

    // contact tracking (kept between steps so no step allocates once warmed up)
    std::vector<PointRecord> points_;
    std::vector<PairRecord> current_;
    std::vector<TrackedPair> tracked_;
    std::vector<TrackedPair> nextTracked_;
    std::vector<PendingEvent> events_;
    Collision scratchCollision_;
};

}  // namespace engine::physics_detail
