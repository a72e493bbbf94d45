// NavMeshAgent: the component side of a crowd agent (requests, state reads); the crowd step itself is in
// NavigationSystem::AfterUpdate.
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCommon.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "navigation_system.h"

namespace engine {

namespace {

Vector3 ToVec(const float* v) { return Vector3(v[0], v[1], v[2]); }

// A new destination this close to the old one slides the end of the current path instead of asking for a
// new search (targets that move a little every frame, like a chased player).
constexpr float kSlideTargetDistance = 1.0f;

}  // namespace

// A copy takes only the tuning values and the stopped flag. The crowd slot, destination and
// arrival state are left out, so a copied agent never starts with the original's slot index.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      autoBraking(o.autoBraking),
      radius(o.radius),
      height(o.height),
      baseOffset(o.baseOffset),
      areaMask(o.areaMask),
      obstacleAvoidanceType(o.obstacleAvoidanceType),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation),
      isStopped_(o.isStopped_) {}

void NavMeshAgent::Awake() { InstallNavigation(Engine::Current()); }

void NavMeshAgent::OnEnable() { NavigationSystem::Get().Join(*this); }

// slot_ is cleared after Leave, so the system still sees the old index while it removes the agent.
void NavMeshAgent::OnDisable() {
    if (NavigationSystem* sys = NavigationSystem::Find()) sys->Leave(*this);
    slot_ = -1;
    hasDestination_ = false;
    arrived_ = false;
}

// Returns true once a target is accepted, not once a path is found. Without a usable crowd agent,
// or with no polygon near the target, it returns false and the previous destination stays in
// force.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavigationSystem* sys = NavigationSystem::Find();
    dtCrowdAgent* ca = sys ? sys->EditableCrowdAgent(*this) : nullptr;
    if (!ca || ca->state == DT_CROWDAGENT_STATE_INVALID) return false;
    dtQueryFilter filter;
    sys->MakeFilter(areaMask, filter);
    const float pos[3] = {target.x, target.y, target.z};
    float nearest[3];
    const dtPolyRef ref = sys->NearestPoly(pos, NavigationSystem::kDestinationExtents, filter, nearest);
    if (!ref) return false;
    const Vector3 snapped = ToVec(nearest);
    // The corridor call comes last because it changes the corridor, so it runs only when the other
    // tests pass. With the old destination at x = 10, a target at 10.6 slides the path and one at
    // 11.5 starts a search. The distance is measured from the last slid point, so many small moves
    // can add up to a long one.
    if (hasDestination_ && !arrived_ && ca->targetState == DT_CROWDAGENT_TARGET_VALID &&
        Distance(snapped, destination_) < kSlideTargetDistance &&
        ca->corridor.moveTargetPosition(nearest, sys->query(), &filter)) {
        // The slide can stop short of the requested point, so the point and polygon actually
        // reached are read back from the corridor.
        dtVcopy(ca->targetPos, ca->corridor.getTarget());
        ca->targetRef = ca->corridor.getLastPoly();
        destination_ = ToVec(ca->targetPos);
        return true;
    }
    destination_ = snapped;
    hasDestination_ = true;
    arrived_ = false;
    // Infinity replaces the distance left over from the previous path.
    lastRemaining_ = Mathf::Infinity;
    sys->crowd()->requestMoveTarget(slot_, ref, nearest);
    return true;
}

// The flags are cleared even when there is no crowd agent to reset. The stopped flag is untouched.
void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    NavigationSystem* sys = NavigationSystem::Find();
    if (sys && sys->CrowdAgent(*this)) sys->crowd()->resetMoveTarget(slot_);
}

void NavMeshAgent::SetIsStopped(bool stopped) { isStopped_ = stopped; }

namespace {

const dtCrowdAgent* AgentOf(const NavMeshAgent& a) {
    NavigationSystem* sys = NavigationSystem::Find();
    return sys ? sys->CrowdAgent(a) : nullptr;
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Arrival counts as having a path, whatever target state the crowd agent is in by then.
bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    return ca && hasDestination_ && (arrived_ || ca->targetState == DT_CROWDAGENT_TARGET_VALID);
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    return ca && hasDestination_ && !arrived_ && Pending(ca->targetState);
}

// A search still in progress is not reported as invalid; use pathPending to tell it apart from a
// finished one.
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    if (!ca || !hasDestination_ || (!arrived_ && ca->targetState == DT_CROWDAGENT_TARGET_FAILED))
        return NavMeshPathStatus::PathInvalid;
    return ca->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// The order of the tests matters: no destination gives 0 even without a crowd agent, while a
// destination that can't be measured yet gives infinity. After arrival it is the straight line to
// pathEnd_.
float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    if (!hasDestination_) return 0.0f;
    if (!ca) return Mathf::Infinity;
    if (arrived_) return Distance(ToVec(ca->npos), pathEnd_);
    if (ca->targetState != DT_CROWDAGENT_TARGET_VALID) return Mathf::Infinity;
    return lastRemaining_;
}

Vector3 NavMeshAgent::steeringTarget() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    if (!ca) return transform()->position();
    // The first corner is the next point to steer for; without one the agent's own position is
    // returned.
    if (ca->ncorners > 0 && hasDestination_ && !arrived_) return ToVec(ca->cornerVerts);
    return ToVec(ca->npos);
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    return ca ? ToVec(ca->vel) : Vector3(0.0f);
}

// Overwrites the current velocity, from which the next crowd step accelerates.
void NavMeshAgent::SetVelocity(const Vector3& v) {
    NavigationSystem* sys = NavigationSystem::Find();
    if (dtCrowdAgent* ca = sys ? sys->EditableCrowdAgent(*this) : nullptr) {
        ca->vel[0] = v.x, ca->vel[1] = v.y, ca->vel[2] = v.z;
    }
}

// nvel is the wanted velocity after obstacle avoidance, not the one the agent moves at now.
Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    return ca ? ToVec(ca->nvel) : Vector3(0.0f);
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    // Without a crowd agent the ground point is worked out from the transform: height 2 with a
    // baseOffset of 0.5 gives 1.5.
    return ca ? ToVec(ca->npos) : transform()->position() - Vector3(0.0f, baseOffset, 0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ca = AgentOf(*this);
    return ca && ca->state != DT_CROWDAGENT_STATE_INVALID;
}

// Snaps the point to the mesh before moving anything, so a point with no polygon nearby leaves
// agent and transform where they were.
bool NavMeshAgent::Warp(const Vector3& position) {
    NavigationSystem* sys = NavigationSystem::Find();
    if (!sys || !sys->crowd() || !isActiveAndEnabled()) return false;
    dtQueryFilter filter;
    sys->MakeFilter(areaMask, filter);
    const float pos[3] = {position.x, position.y, position.z};
    float nearest[3];
    if (!sys->NearestPoly(pos, sys->crowd()->getQueryHalfExtents(), filter, nearest)) return false;
    if (!sys->Place(*this, ToVec(nearest))) return false;
    // An unfinished trip is requested again, as its old path began at the place just left.
    if (hasDestination_ && !arrived_) sys->RequestTarget(*this);
    if (updatePosition) {
        transform()->SetPosition(ToVec(nearest) + Vector3(0.0f, baseOffset, 0.0f));
        // Read back rather than reusing the computed vector, so lastWritten_ matches exactly what
        // the transform returns.
        lastWritten_ = transform()->position();
        written_ = true;
    }
    return true;
}

REFLECT_DEFINE(NavMeshAgent)

}  // namespace engine
