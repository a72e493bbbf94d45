// HumanoidAi: the enemy placed on gangsters and policemen on foot. Every frame it decides whether to walk at
// the player's current form, shoot or stand, by the distance, its ranges and whether it sees the target (a
// line from its head, looked at once a second); it turns to face the target, drives the "idle", "walk",
// "shoot" and "dead" animation flags and the health bar, bleeds when wounded, and reports its death (a
// policeman's as police violence, once).
#pragma once

#include <string>
#include <vector>

#include "game/combat/enemy.h"

class HumanoidAi : public Enemy {
public:
    // Raised when an enemy that is no policeman dies (EnemyContainer and the enemy pointer listen).
    static inline engine::Event<HumanoidAi*> OnAIDeadEvent;
    // Raised on every wound of a dead enemy, policemen too: the mission manager takes it off its list.
    static inline engine::Event<engine::GameObject*> OnRemoveFromMission;

    engine::Ref<engine::GameObject> arrow;  // the pointer marker over it (a child named "EnemyArrow"), if any
    std::string animatorStae;               // "idle", "walk" or "shoot": the last state set
    bool useIK = false, userightIk = false, useLeftIk = false;
    engine::Ref<engine::Transform> leftHandIk, rightHandIk;  // hand goals
    engine::RaycastHit losHit;                               // the last line of sight ("hit")
    bool detect = false;                                     // the target is in sight
    bool ifFollowOnHit = false;                              // wounds make it aggressive
    bool hitted = false;                                     // wounded (with ifFollowOnHit)
    engine::Ref<engine::GameObject> pointer, deathParticle, BodyParts, bodyPartsPosition;  // not used
    bool isMale = true;                                                                    // not used
    engine::Prefab bloodParticle;  // created on each wound that leaves it alive
    engine::Ref<engine::Transform> bloodParticlePosition;
    bool deathEventInvoked = false;                             // a policeman's death was reported
    std::vector<engine::Ref<engine::GameObject>> HitEffectObj;  // hit-effect variants, one picked per enemy
    int Rv = 0;                                                 // the picked variant
    bool hasDeathSoundBeenPlayed = false;                       // not used

    // ---- tuning of our own (scene set-up)
    float repathDistance = 1.0f;  // metres the target moves before the walk is aimed at it again

    // The damage entry point (also the message "TakeDamage").
    void TakeDamage(int damage);
    // A weapon's or a punch's hit: 10 damage.
    void OnHit(const pkg::HitRecord& hit);
    // The rope's instant kill.
    void OnRopeDeath();
    // The line-of-sight test (every second, by name).
    void CheckRaycastHit();
    void Init();

    void Move(engine::NavMeshAgent* agent, engine::GameObject* target) override;
    void Stop(engine::NavMeshAgent* agent) override;
    void Attack() override;
    void Dead() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    void SetFlags(bool idle, bool walk, bool shoot);
    void FollowPlayerForm();

    engine::Vector3 walkingTo_{0.0f};  // the destination last given to the agent
    bool walking_ = false;
};

REFLECT_OUT_OF_LINE(HumanoidAi, BASE(Enemy), FIELD(arrow), FIELD(animatorStae), FIELD(useIK),
                    FIELD(userightIk), FIELD(useLeftIk), FIELD(leftHandIk), FIELD(rightHandIk), FIELD(detect),
                    FIELD(ifFollowOnHit), FIELD(hitted), FIELD(isMale), FIELD(bloodParticle),
                    FIELD(bloodParticlePosition), FIELD(deathEventInvoked), FIELD(HitEffectObj), FIELD(Rv),
                    FIELD(repathDistance),
                    // Enemy's own flag, named here too for the callers that read it by this class's name.
                    PROP(
                        isDead, [](Self& a) { return a.isDead; }, [](Self& a, bool v) { a.isDead = v; }),
                    OP(TakeDamage), OP(OnHit), OP(OnRopeDeath), OP(CheckRaycastHit), OP(Init))
