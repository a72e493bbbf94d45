// MechEnemyAi: the mech's chase-and-fire rules, the turret's tracking, the 2 s shot cycle and the death.
#include "game/combat/mech_enemy_ai.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"

using engine::Vector3;

// Start finds the parts and fills the health; after that Update picks the frame's rules by
// modelType. UpdateMech chooses between chasing, standing and firing by distance, while
// UpdateTurret tracks and fires. Both fire through PlayerShoot, where isShooting keeps a second
// ShotCycle from starting while one runs. Halt and Play skip orders already in effect, so the
// frame code can repeat its choice freely.
void MechEnemyAi::Start() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!anim) anim = GetComponentInChildren<engine::Animation>();
    health.currentHealth = health.totalHealth;
}

void MechEnemyAi::Update() {
    if (modelType == ModelType::mech) {
        if (isAlive) UpdateMech();
    } else if (modelType == ModelType::antiAircraft) {
        UpdateTurret();
    }
}

void MechEnemyAi::UpdateMech() {
    engine::GameObject* targ = target.get();
    if (!targ) {
        PlayerStopMove();
        if (aiType != AiType::Stationary) LookAtTarget();
        return;
    }
    const float d = engine::Distance(targ->transform()->position(), transform()->position());
    switch (aiType) {
        case AiType::FollowPlayer:
            if (player == CurrentPlayer::robot) {
                // With the default ranges of 30 and 60 m, a target at 45 m is chased and one at 20
                // m is fired at. At exactly 30 m, or from 60 m on, no new order is given.
                if (d > attackDistance && d < detectDiastance)
                    PlayerMove();
                else if (d < attackDistance)
                    PlayerShoot();
            } else {
                if (d < attackDistance) PlayerShoot();
                LookAtTarget();
            }
            break;
        case AiType::Stationary:
            if (d < attackDistance) PlayerShoot();
            break;
        case AiType::WayPoint:
            break;
    }
}

void MechEnemyAi::UpdateTurret() {
    engine::GameObject* targ = target.get();
    if (!targ) return;
    const float d = engine::Distance(targ->transform()->position(), transform()->position());
    if (d > mechTypeProp.distanceToDetect) return;
    LookAtTarget();
    PlayerShoot();
}

void MechEnemyAi::TakeDamage(int damage) { health.currentHealth -= damage; }

void MechEnemyAi::ApplyDamage(int damage) {
    // Hits after zero are ignored, so the death runs once: from 15 points, two hits of 10 leave 5
    // and then -5, which calls OnDead, and a third does nothing.
    if (health.currentHealth <= 0) return;
    health.currentHealth -= damage;
    if (health.currentHealth <= 0) OnDead();
}

void MechEnemyAi::OnDead() {
    // OnDead can also be called directly or by name, so it checks the health itself.
    if (health.currentHealth > 0) return;
    if (modelType == ModelType::mech) Play(animClipClass.death);
    isAlive = false;
    target.reset();
    Halt(true);
    // A volley being readied dies with it.
    StopAllRoutines();
    // The stopped cycle never reaches its own clean-up, so its flag and flash are reset here.
    isShooting = false;
    if (engine::GameObject* f = muzzleFlash.get()) f->SetActive(false);
}

void MechEnemyAi::LookAtTarget() {
    engine::GameObject* targ = target.get();
    if (!targ) return;
    const Vector3 at = targ->transform()->position();
    if (modelType == ModelType::mech) {
        // Turn about the vertical only: the target as seen at the mech's own height.
        const Vector3 own = transform()->position();
        // 1e-6 is a squared length, so an offset under 1 mm is skipped: it gives no usable
        // direction to face.
        if (engine::SqrMagnitude(Vector3(at.x - own.x, 0.0f, at.z - own.z)) < 1e-6f) return;
        transform()->LookAt(Vector3(at.x, own.y, at.z));
    } else {
        if (engine::SqrMagnitude(at - transform()->position()) < 1e-6f) return;
        transform()->LookAt(at);
    }
}

void MechEnemyAi::PlayerMove() {
    engine::GameObject* targ = target.get();
    Halt(false);
    Play(animClipClass.walk);
    // A destination can be set only on an active agent that stands on the navigation mesh.
    if (engine::NavMeshAgent* a = agent.get(); a && targ && a->isActiveAndEnabled() && a->isOnNavMesh())
        a->SetDestination(targ->transform()->position());
}

void MechEnemyAi::PlayerStopMove() {
    Halt(true);
    Play(animClipClass.idle);
}

void MechEnemyAi::PlayerShoot() {
    if (modelType == ModelType::mech) {
        Halt(true);
        Play(shootType == ShootType::canon ? animClipClass.shootCanon : animClipClass.shootRocket);
    }
    if (!isShooting) StartRoutine(ShotCycle());
}

engine::Routine MechEnemyAi::ShotCycle() {
    isShooting = true;
    const bool mech = modelType == ModelType::mech;
    engine::GameObject* flash = mech ? muzzleFlash.get() : nullptr;
    if (flash) flash->SetActive(true);
    co_await engine::Wait(kShotCycleSeconds);
    // Looked up again instead of reusing `flash`, because the object may have gone during the
    // wait.
    if (mech)
        if (engine::GameObject* f = muzzleFlash.get()) f->SetActive(false);
    // The volley leaves at the end of the wait, so the first projectiles appear 2 s after the
    // cycle starts, even if the target has left the range by then. With the flag cleared, the next
    // PlayerShoot starts another cycle.
    isShooting = false;
    if (mech) BulletSpawn();
}

void MechEnemyAi::BulletSpawn() {
    // Counted before the prefab check, so a volley with no bullet set still counts.
    ++volleys_;
    if (!bullet) return;
    for (const auto& point : spawnPoints)
        if (const engine::Transform* p = point.get())
            engine::Instantiate(bullet, p->position(), p->rotation());
}

void MechEnemyAi::Play(const engine::AnimationClipPtr& clip) {
    engine::Animation* a = anim.get();
    // Callers ask for the same clip frame after frame; without this check the cross-fade would be
    // started again each time.
    if (!a || !clip || a->IsPlaying(clip->name)) return;
    a->CrossFade(clip->name, 0.2f);
}

void MechEnemyAi::Halt(bool halted) {
    engine::NavMeshAgent* a = agent.get();
    if (a && a->isActiveAndEnabled() && a->isStopped() != halted) a->SetIsStopped(halted);
}

REFLECT_DEFINE(MechEnemyAi)
