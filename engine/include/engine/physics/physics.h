// The physics module's main header: world settings (gravity, the layer collision matrix, ignored collider
// pairs) and the scene queries (rays, sphere casts, overlaps), plus every physics component.
//
// The world steps once per fixed step (Time::fixedDeltaTime, after FixedUpdate) and then sends the collision
// and trigger callbacks. It installs itself when the first physics component wakes up; InstallPhysics does
// the same on purpose.
//
// Queries:
//   - `layerMask` is a bit set of layers; the default skips layer 2 ("Ignore Raycast"), and an explicit mask
//     with bit 2 set finds it.
//   - Triggers are found unless the query says QueryTriggerInteraction::Ignore (UseGlobal reads
//     Physics::queriesHitTriggers, true by default).
//   - A ray or sphere cast that starts inside a collider does not report that collider.
//   - `skipBody` (Raycast, SphereCast, SphereCastAll): the colliders of that Rigidbody (its solids and the
//     triggers and meshes following it) are left out before any shape test, as a caller's own body is in
//     a ground test or a look ahead; results are those of the plain query with that body's hits removed.
//   - Queries see the colliders as of the last physics step, plus colliders added or resized since;
//     SyncTransforms() also takes in transforms moved since the last step.
//   - Results of OverlapSphere/OverlapBox come in the order the broadphase finds them (deterministic).
//
// Callbacks (after each physics step; exits first, then enters, then stays):
//   - OnCollisionEnter/Stay/Exit go to the components of the collider's object and, when it differs, of its
//     Rigidbody's object; one call per pair of colliders. A collision needs a non-kinematic Rigidbody on one
//     side. Normals point away from the other collider; relativeVelocity is the other side's velocity minus
//     this side's at the start of the step.
//   - OnTriggerEnter/Stay/Exit go to both sides, once per overlap start and end and every step between.
//     A trigger reports only when one side has a Rigidbody (kinematic or not).
//   - Two sleeping bodies get no Stay calls; their contact is kept (no Exit) until one of them wakes.
//   - Callbacks reach disabled components too (so they can enable themselves), never inactive objects.
//   - A collider that is disabled, deactivated or destroyed leaves the world at once and the other side of
//     each of its contacts and overlaps gets its Exit right away (triggers included); the leaving side gets
//     none. Nothing is sent for the objects of a scene being unloaded.
//   - Changing a collider's layer takes effect for queries at once and for contacts from the next time the
//     pair comes together; Physics::IgnoreLayerCollision and IgnoreCollision also end existing contacts.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/types.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

class Engine;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
REFLECT_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

class Physics {
public:
    static constexpr int kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr int kAllLayers = LayerMask::kEverything;
    static constexpr int kIgnoreRaycastLayer = 2;

    // ---- World settings (they live as long as the engine)
    static Vector3 gravity();  // m/s², default (0, -9.81, 0)
    static void SetGravity(const Vector3& g);
    // Whether queries with QueryTriggerInteraction::UseGlobal find triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // The layer collision matrix: colliders on layers a and b touch unless the pair is ignored (both orders).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Two particular colliders pass through each other (until called again with ignore = false).
    static void IgnoreCollision(const Collider* a, const Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // Pushes transforms moved since the last step into the world now (steps do this on their own).
    static void SyncTransforms();

    // ---- Rays. `direction` need not be unit length; maxDistance in metres along it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Rigidbody* skipBody = nullptr);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's buffer (no allocation): returns how many hits were written (at most
    // `capacity`; the nearest ones when there are more).
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results,
                               int capacity, float maxDistance = Mathf::Infinity,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- Sphere casts: a ball of `radius` swept from origin along direction. hit.distance is how far the
    // centre travelled; hit.point is where the ball touches.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const Rigidbody* skipBody = nullptr);
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* skipBody = nullptr);

    // ---- Overlaps: colliders touching or inside the volume.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's buffer (no allocation; for every-frame use): returns how many were written,
    // at most `capacity`.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = kQuatIdentity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results,
                                  int capacity, const Quaternion& orientation = kQuatIdentity,
                                  int layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = kQuatIdentity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- Counters for the inspector and the run report
    static int bodyCount();       // Rigidbodies in the world
    static int awakeBodyCount();  // of which awake
    static int colliderCount();   // colliders in the world (wheels included)
};

// Adds the physics world to the engine (does nothing when it is there already).
void InstallPhysics(Engine& engine);

}  // namespace engine
