// PedestrianWalker: how a pooled pedestrian gets about. It strolls from one random point of the pedestrians'
// walkable area to the next on its navigation agent, and runs away from a spot of danger (a scream nearby,
// the player's violence within earshot) for a while before it calms down and strolls again. It drives the
// animator's "Speed" from the agent's velocity. DestroyablePedestrian switches it off at death.
#pragma once

#include "engine/core.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class PedestrianWalker : public engine::Component {
public:
    float walkSpeed = 1.4f;                   // m/s
    float runSpeed = 4.8f;                    // m/s while fleeing
    float wanderRadius = 35.0f;               // metres round the pedestrian a stroll's end is drawn in
    float fleeDistance = 40.0f;               // metres run away from the danger
    float calmAfter = 7.0f;                   // seconds of fleeing
    float hearDistance = 45.0f;               // metres within which the player's violence scares
    int areaMask = 1 << 3;                    // "Pedestrian"
    engine::Ref<engine::NavMeshAgent> agent;  // found at creation
    engine::Ref<engine::Animator> animator;   // found at creation
    bool fleeing = false;

    // Runs away from `danger` (also by name).
    void Flee(engine::Vector3 danger);
    // Tells every walker within `radius` of `at` to run from it (one overlap query, not a scene walk).
    static void Scare(const engine::Vector3& at, float radius);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void NextStroll();
    bool Head(const engine::Vector3& wanted, float searchRadius);

    void OnViolence();

    engine::EventHandle violence_;
    float fleeLeft_ = 0.0f;
    float checkIn_ = 0.0f;  // seconds to the next look at the path (spread over frames)
};

REFLECT_OUT_OF_LINE(PedestrianWalker, FIELD(walkSpeed), FIELD(runSpeed), FIELD(wanderRadius),
                    FIELD(fleeDistance), FIELD(calmAfter), FIELD(hearDistance), FIELD(areaMask), FIELD(agent),
                    FIELD(animator), FIELD(fleeing), OP(Flee))
