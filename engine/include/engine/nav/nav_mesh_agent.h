// NavMeshAgent: a walker steered over the navigation mesh by the shared crowd (path following, local
// avoidance of other agents, acceleration). The agent moves its object's transform and turns it towards its
// velocity; disabling the component takes it out of the crowd, enabling puts it back where it stands.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};
REFLECT_ENUM(ObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance,
             MedQualityObstacleAvoidance, GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance)

class NavMeshAgent : public Component {
public:
    // ---- steering settings (read every frame; change them at any time)
    float speed = 3.5f;             // top speed, m/s
    float acceleration = 8.0f;      // m/s^2, also used for braking
    float angularSpeed = 120.0f;    // how fast the object turns towards its velocity, degrees/s
    float stoppingDistance = 0.0f;  // stop this close to the destination, metres
    bool autoBraking = true;        // slow down so that the agent stops at stoppingDistance
    float radius = 0.5f;            // for avoidance between agents, metres
    float height = 2.0f;            // metres
    float baseOffset = 0.0f;        // the transform sits this far above the mesh, metres
    int areaMask = -1;              // areas the agent may walk on (bits of area indices)
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;
    bool updatePosition = true;  // write the position to the transform
    bool updateRotation = true;  // turn the transform towards the velocity

    // ---- path
    // Asks for a path to the point (snapped to the mesh nearby). False when the agent is not on the mesh or
    // no mesh point is near `target`. The path is computed over the next frames (pathPending meanwhile).
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    void ResetPath();          // forget the destination and stop (with braking)
    bool hasPath() const;      // a destination is set and its path is known
    bool pathPending() const;  // a path is being computed
    NavMeshPathStatus pathStatus() const;
    // Distance along the known corners to the destination, metres (infinity without a path).
    float remainingDistance() const;
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);  // true halts along the path (braking), false resumes it
    Vector3 steeringTarget() const;   // the next corner being walked to

    // ---- state
    Vector3 velocity() const;  // m/s
    void SetVelocity(const Vector3& v);
    Vector3 desiredVelocity() const;  // what the steering asks for this frame, m/s
    Vector3 nextPosition() const;     // the simulated position on the mesh
    bool isOnNavMesh() const;
    // Moves the agent to the mesh point nearest `position` at once (keeps the destination). False when no
    // mesh is near.
    bool Warp(const Vector3& position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);  // a clone joins the crowd on its own when enabled

private:
    friend class NavigationSystem;
    int slot_ = -1;  // index in the crowd, -1 when not in it
    Vector3 destination_{0.0f};
    bool hasDestination_ = false;
    bool arrived_ = false;  // reached stoppingDistance: the crowd target was released
    bool isStopped_ = false;
    Vector3 lastWritten_{0.0f};  // the position last written to the transform
    bool written_ = false;
    float lastRemaining_ = 0.0f;  // along the corners, refreshed every crowd step
    Vector3 pathEnd_{0.0f};       // where the path ended when the agent arrived
    int filterMask_ = 0;          // the areaMask the crowd filter slot was chosen for
    int filterSlot_ = 0;
};
REFLECT_OUT_OF_LINE(
    NavMeshAgent, FIELD(speed), FIELD(acceleration), FIELD(angularSpeed), FIELD(stoppingDistance),
    FIELD(autoBraking), FIELD(radius), FIELD(height), FIELD(baseOffset), FIELD(areaMask),
    FIELD(obstacleAvoidanceType), FIELD(updatePosition), FIELD(updateRotation),
    PROP(
        destination, [](Self& a) { return a.destination(); },
        [](Self& a, Vector3 v) { a.SetDestination(v); }),
    PROP(
        isStopped, [](Self& a) { return a.isStopped(); }, [](Self& a, bool v) { a.SetIsStopped(v); }),
    PROP(
        velocity, [](Self& a) { return a.velocity(); }, [](Self& a, Vector3 v) { a.SetVelocity(v); }),
    PROP_RO(remainingDistance, [](Self& a) { return a.remainingDistance(); }),
    PROP_RO(hasPath, [](Self& a) { return a.hasPath(); }),
    PROP_RO(pathPending, [](Self& a) { return a.pathPending(); }),
    PROP_RO(pathStatus, [](Self& a) { return a.pathStatus(); }),
    PROP_RO(isOnNavMesh, [](Self& a) { return a.isOnNavMesh(); }),
    PROP_RO(desiredVelocity, [](Self& a) { return a.desiredVelocity(); }),
    PROP_RO(steeringTarget, [](Self& a) { return a.steeringTarget(); }), OP(SetDestination), OP(Warp),
    OP(ResetPath))

}  // namespace engine
