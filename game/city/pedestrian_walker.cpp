// PedestrianWalker: strolls on the pedestrians' area and flees from danger.
#include "game/city/pedestrian_walker.h"

#include <array>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/city/ai_contoller.h"
#include "game/city/pedestrian_animator_controller.h"
#include "game/core/i_level_flow.h"

using engine::Vector3;

namespace {
constexpr float kCheckSeconds = 0.5f;   // how often a walker looks whether it has arrived
constexpr float kArrived = 1.0f;        // metres left that count as there
constexpr int kNpcLayerMask = 1 << 10;  // "NPC"
}  // namespace

// The violence subscription made here lasts until OnDestroy, not just while the walker is enabled,
// so the handle is stored for removal; the handler captures this and must not outlive the walker.
void PedestrianWalker::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>();
    const int pedestrian = engine::NavMesh::GetAreaFromName("Pedestrian");
    // The area index becomes a single-bit mask, so index 3 gives 8. A negative index keeps the
    // mask already in the field, since it cannot be shifted by.
    if (pedestrian >= 0) areaMask = 1 << pedestrian;
    violence_ = ILevelFlow::playerCausedVoilenceEvent.Add(this, [this](VictimType) { OnViolence(); });
}

void PedestrianWalker::OnDestroy() { ILevelFlow::playerCausedVoilenceEvent -= violence_; }

void PedestrianWalker::OnViolence() {
    // A switched-off walker is still subscribed and must ignore the event here.
    if (!isActiveAndEnabled()) return;
    const AIContoller* population = AIContoller::manager.get();
    const engine::Transform* player = population ? population->player.get() : nullptr;
    if (!player) return;
    const Vector3 at = player->position();
    if (engine::Distance(at, transform()->position()) <= hearDistance) Flee(at);
}

// Clears what an earlier use left behind: a walker switched off in mid-flight would otherwise come
// back with its agent still at runSpeed.
void PedestrianWalker::OnEnable() {
    fleeing = false;
    fleeLeft_ = 0.0f;
    // A random first wait between 0 and 0.5 s keeps walkers enabled together from checking their
    // paths in the same frame.
    checkIn_ = engine::Random::Range(0.0f, kCheckSeconds);
    if (agent) {
        agent->speed = walkSpeed;
        agent->areaMask = areaMask;
    }
}

void PedestrianWalker::OnDisable() {
    // Update no longer feeds the speed once disabled, so the last value would keep the walk or run
    // playing.
    if (animator) animator->SetFloat(pedestrian_anim::kSpeed, 0.0f);
}

void PedestrianWalker::Update() {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    const float dt = engine::Time::deltaTime();
    if (animator) animator->SetFloat(pedestrian_anim::kSpeed, engine::Magnitude(a->velocity()));
    if (fleeing && (fleeLeft_ -= dt) <= 0.0f) {
        fleeing = false;
        a->speed = walkSpeed;
        NextStroll();
    }
    // The flight timer above runs every frame; only the arrival check below is held to one look
    // per kCheckSeconds.
    if ((checkIn_ -= dt) > 0.0f) return;
    checkIn_ = kCheckSeconds;
    if (a->pathPending()) return;
    // Having no path counts as arrival, so a stroll that found no destination is tried again at
    // the next check.
    if (!a->hasPath() || a->remainingDistance() < kArrived) {
        if (fleeing) {
            fleeing = false;  // ran as far as it could: calm down where it is
            a->speed = walkSpeed;
        }
        NextStroll();
    }
}

// Snaps the wanted point to the walkable area before sending the agent there. Returns false when
// nothing lies within searchRadius or the agent refuses the destination. Callers must have checked
// that agent is set.
bool PedestrianWalker::Head(const Vector3& wanted, float searchRadius) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(wanted, hit, searchRadius, areaMask)) return false;
    return agent->SetDestination(hit.position);
}

void PedestrianWalker::NextStroll() {
    if (!agent || !agent->isOnNavMesh()) return;
    Vector3 offset = engine::Random::insideUnitSphere() * wanderRadius;
    // Flattening keeps the target at the walker's own height; Head then looks for ground around
    // it, within 17.5 m for the default radius of 35.
    offset.y = 0.0f;
    Head(transform()->position() + offset, wanderRadius * 0.5f);
}

void PedestrianWalker::Flee(Vector3 danger) {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled() || !a->isOnNavMesh()) return;
    Vector3 away = transform()->position() - danger;
    away.y = 0.0f;
    // Within 1 cm of the danger (squared, 1e-4) there is no usable direction to normalise, so a
    // fixed one is taken.
    if (engine::SqrMagnitude(away) < 1e-4f) away = Vector3(1.0f, 0.0f, 0.0f);
    away = engine::Normalized(away);
    fleeing = true;
    // A new scare during a flight restarts the full calming time.
    fleeLeft_ = calmAfter;
    a->speed = runSpeed;
    // Straight away when the area allows it, else anywhere on the far side.
    if (!Head(transform()->position() + away * fleeDistance, fleeDistance * 0.5f)) NextStroll();
}

void PedestrianWalker::Scare(const Vector3& at, float radius) {
    // One buffer serves all calls and avoids allocating; at most 64 colliders are handled per
    // call, and only the first n entries belong to this query.
    static std::array<engine::Collider*, 64> found{};
    const int n =
        engine::Physics::OverlapSphereNonAlloc(at, radius, found.data(), static_cast<int>(found.size()),
                                               kNpcLayerMask, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* g = found[static_cast<size_t>(i)]->gameObject())  // a pedestrian's body
            if (auto* walker = g->GetComponentInParent<PedestrianWalker>();
                walker && walker->isActiveAndEnabled())
                walker->Flee(at);
}

REFLECT_DEFINE(PedestrianWalker)
