// HumanoidAi: start-up, the frame's choice between walking, shooting and standing, the line of sight, wounds
// and the death reports.
#include "game/combat/humanoid_ai.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/ui/slider.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_active_player.h"
#include "game/core/i_level_flow.h"
#include "game/ui/ubex_constant_manager.h"

using engine::Vector3;

namespace {
// Each frame Update turns the target's distance, the agent's stopping distance and the `detect`
// flag into a call to Move, Attack or Stop, which set the agent, the animator flags and the state
// name together. CheckRaycastHit refreshes `detect` on its own timer, so a frame's choice can rest
// on a sight result about a second old. Damage comes in through TakeDamage, OnHit or OnRopeDeath,
// and all three lead to Dead, which judges by currentHealth whether the enemy has died.
constexpr float kFirstSightCheck = 2.0f;  // seconds after start-up
constexpr float kSightCheckEvery = 1.0f;  // seconds
constexpr int kWeaponHitDamage = 10;
}  // namespace

void HumanoidAi::Awake() {
    if (engine::Transform* marker = transform()->Find("EnemyArrow")) arrow = marker->gameObject();
}

void HumanoidAi::OnEnable() {
    const GlobalGameManager* global = GlobalGameManager::Instance();
    // Without a manager the value comes from a default-built record. Init copies `damage` into
    // damageReciever, so it has to be set before Init runs.
    damage = global ? global->m_JsonData.EnemyHitAmount : JsonGameData{}.EnemyHitAmount;
    if (engine::GameObject* a = arrow.get(); a && !a->activeSelf()) a->SetActive(true);
    shot = false;  // a cycle cut short by a deactivation never finished
}

void HumanoidAi::Start() {
    const int variants = static_cast<int>(HitEffectObj.size());
    // Picked once, so an enemy keeps the same effect for all its wounds. An empty list leaves 0,
    // which the bounds check in Dead turns away.
    Rv = variants > 0 ? engine::Random::Range(0, variants) : 0;
    Init();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!agent) engine::Debug::LogError("NavMeshAgentComponentNotFound");
    Stop(agent.get());
    // Has to follow Init, which fills currentHealth; the first fill is set without notifying the
    // slider's listeners.
    if (engine::Slider* slider = healthSlider.get()) {
        slider->SetMaxValue(static_cast<float>(totalHealth));
        slider->SetValueWithoutNotify(static_cast<float>(currentHealth));
    }
    // Called by name, so renaming the method means changing this string and its reflection entry
    // as well.
    InvokeRepeating("CheckRaycastHit", kFirstSightCheck, kSightCheckEvery);
}

void HumanoidAi::Init() {
    switch (animType) {
        case AnimationType::Humanoid:
            if (!animMechanim) animMechanim = GetComponentInChildren<engine::Animator>();
            if (!animMechanim) engine::Debug::LogError("Animator component not found on the gameobject");
            break;
        case AnimationType::Legacy:
            if (!animLegacy) animLegacy = GetComponentInChildren<engine::Animation>();
            if (!animLegacy) engine::Debug::LogError("Animation Component not found");
            break;
        case AnimationType::Generic:
            engine::Debug::LogWarning("Please Define Animation Type");
            break;
    }
    if (!audS) audS = GetComponent<engine::AudioSource>();
    currentHealth = totalHealth;
    damageReciever.attacker = gameObject();
    damageReciever.damage = static_cast<float>(damage);
}

void HumanoidAi::CheckRaycastHit() {
    const engine::GameObject* from = head.get();
    if (!from || !target) return;
    // `detect` changes only when the line meets a collider; a line that meets nothing keeps the
    // previous answer.
    if (engine::Physics::Linecast(from->transform()->position(), AimPoint(), losHit, TraceMask(),
                                  engine::QueryTriggerInteraction::Ignore))
        detect = HitCarries(losHit, tagToDetect);
}

void HumanoidAi::FollowPlayerForm() {
    const engine::GameObject* t = target.get();
    // An active target is kept. Once its object is switched off, the player's current form is
    // looked up again, and with no player or form the target becomes null and Update makes no
    // choice that frame.
    if (t && t->activeInHierarchy()) return;
    const IActivePlayer* player = IActivePlayer::Current();
    engine::Transform* form = player ? player->CurrentForm() : nullptr;
    target = form ? form->gameObject() : nullptr;
}

void HumanoidAi::Update() {
    Enemy::Update();
    if (isDead) {
        // Tested every frame instead of once in Dead, so an isDead set through the reflected
        // property hides the bar and marker too.
        if (engine::GameObject* b = bar.get(); b && b->activeSelf()) b->SetActive(false);
        if (engine::GameObject* a = arrow.get(); a && a->activeSelf()) a->SetActive(false);
        return;
    }
    if (engine::Slider* slider = healthSlider.get();
        slider && slider->value() != static_cast<float>(currentHealth))
        slider->SetValue(static_cast<float>(currentHealth));
    FollowPlayerForm();
    engine::GameObject* t = target.get();
    if (!t) return;

    const float d = engine::Distance(transform()->position(), t->transform()->position());
    engine::NavMeshAgent* a = agent.get();
    const float s = a ? a->stoppingDistance : 0.0f;
    // An unseen target is approached even inside attackDistance, down to the stopping distance.
    // With detectDistance 30, attackDistance 10 and stopping distance 2: at 6 m it walks if the
    // target is unseen and shoots if seen; at 1.5 m it shoots either way; at 40 m it stands, or
    // shoots once `hitted` is set.
    if (d < detectDistance && (d > attackDistance || !detect) && d > s)
        Move(a, t);
    else if (d < attackDistance && detect)
        Attack();
    else if (d <= s || hitted)
        Attack();
    else
        Stop(a);
    if (!isDead) LookAt(t);
}

// The callers pass exactly one true, which keeps the three states exclusive. The "dead" flag is
// left to Dead.
void HumanoidAi::SetFlags(bool idle, bool walk, bool shoot) {
    engine::Animator* animator = animMechanim.get();
    if (!animator) return;
    animator->SetBool(UbexConstantManager::idle, idle);
    animator->SetBool(UbexConstantManager::walk, walk);
    animator->SetBool(UbexConstantManager::shoot, shoot);
}

void HumanoidAi::Move(engine::NavMeshAgent* a, engine::GameObject* t) {
    if (a && t && a->isActiveAndEnabled()) {
        // The walk is aimed again only once the target has moved: a path query per frame per enemy would
        // cost more than the whole crowd's steering.
        const Vector3 to = t->transform()->position();
        if (a->isStopped()) a->SetIsStopped(false);
        // Compared with the last destination given, not with last frame's position, so slow drift
        // adds up: with repathDistance 1, two steps of 0.6 m the same way make 1.2 and aim the
        // walk again.
        if (!walking_ || engine::Distance(to, walkingTo_) > repathDistance) {
            a->SetDestination(to);
            walkingTo_ = to;
            walking_ = true;
        }
    }
    SetFlags(false, true, false);
    animatorStae = UbexConstantManager::walk;
}

void HumanoidAi::Stop(engine::NavMeshAgent* a) {
    if (a && a->isActiveAndEnabled() && !a->isStopped()) a->SetIsStopped(true);
    walking_ = false;
    animatorStae = UbexConstantManager::idle;
    SetFlags(true, false, false);
}

void HumanoidAi::Attack() {
    Enemy::Attack();
    engine::NavMeshAgent* a = agent.get();
    if (a && a->isActiveAndEnabled() && !a->isStopped()) a->SetIsStopped(true);
    // Makes the next Move set a destination even if the target has not moved meanwhile.
    walking_ = false;
    animatorStae = UbexConstantManager::shoot;
    SetFlags(false, false, true);
}

void HumanoidAi::TakeDamage(int amount) {
    currentHealth -= amount;
    if (ifFollowOnHit) hitted = true;
    // Called for every wound, not just a fatal one: Dead shows the hit effect first and returns
    // while points are left.
    Dead();
    if (currentHealth > 0 && bloodParticle) {
        const engine::Transform* at = bloodParticlePosition ? bloodParticlePosition.get() : transform();
        engine::Instantiate(bloodParticle, at->position(), engine::kQuatIdentity);
    }
}

void HumanoidAi::OnHit(const pkg::HitRecord&) { TakeDamage(kWeaponHitDamage); }

void HumanoidAi::OnRopeDeath() {
    if (engine::NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->SetIsStopped(true);
    // Dead returns early while points remain, so the health must be emptied first.
    currentHealth = 0;
    Dead();
}

void HumanoidAi::Dead() {
    if (Rv >= 0 && Rv < static_cast<int>(HitEffectObj.size()))
        if (engine::GameObject* effect = HitEffectObj[static_cast<size_t>(Rv)].get()) effect->SetActive(true);
    if (currentHealth > 0) return;
    if (isCop) {
        // Wounds after death reach this point again, and the flag keeps the report to one per
        // policeman. It is set before the call, so a listener that leads back here cannot raise it
        // twice.
        if (!deathEventInvoked) {
            deathEventInvoked = true;
            if (ILevelFlow* level = ILevelFlow::Current()) level->InvokeplayerVoilenceEvent(VictimType::COP);
        }
    } else {
        OnAIDeadEvent(this);
    }
    // Listeners run before Enemy::Dead and before the animator gets its "dead" flag.
    OnRemoveFromMission(gameObject());
    Enemy::Dead();
    if (engine::Animator* animator = animMechanim.get()) animator->SetBool(UbexConstantManager::dead, true);
}

void HumanoidAi::OnAnimatorIK(int) {
    engine::Animator* animator = animMechanim.get();
    // Both goals must be set even when just one hand is driven; the dereferences below rely on it.
    if (!useIK || isDead || !animator || !leftHandIk || !rightHandIk) return;
    auto place = [animator](engine::AvatarIKGoal goal, const engine::Transform& on) {
        animator->SetIKPositionWeight(goal, 1.0f);
        animator->SetIKRotationWeight(goal, 1.0f);
        animator->SetIKPosition(goal, on.position());
        animator->SetIKRotation(goal, on.rotation());
    };
    if (useLeftIk) place(engine::AvatarIKGoal::LeftHand, *leftHandIk);
    if (userightIk) place(engine::AvatarIKGoal::RightHand, *rightHandIk);
}

REFLECT_DEFINE(HumanoidAi)
