// Enemy: walking, the shot cycle and its line traces, and the base death sequence.
#include "game/combat/enemy.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/stats.h"
#include "engine/io/prefs.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/slider.h"
#include "game/audio/sound_manager.h"
#include "game/core/current_mode.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_health.h"
#include "game/core/i_level_flow.h"
#include "game/core/pref_keys.h"
#include "game/ui/ubex_messaging_system.h"
#include "packages/character/character_health.h"

using engine::Vector3;

namespace {

constexpr int kIgnoreRaycastLayer = 2;
constexpr int kEnemyLayer = 11;
constexpr int kTriggerLayer = 16;
constexpr int kKillCoins = 100;
constexpr float kDeactiveDelay = 5.0f;  // seconds from the death to the removal

// Reads the stored mode on each call, falling back to the default when none was saved.
bool OpenWorld() {
    return engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) ==
           static_cast<int>(CurrentMode::OPENWORLD);
}

}  // namespace

// Clears bits 2, 11 and 16 from a mask of all ones, so enemies standing in the line of fire do not
// block each other's shots.
int Enemy::TraceMask() { return ~((1 << kIgnoreRaycastLayer) | (1 << kEnemyLayer) | (1 << kTriggerLayer)); }

bool Enemy::HitCarries(const engine::RaycastHit& h, const std::string& tag) {
    if (!h.collider) return false;
    const engine::GameObject* own = h.collider->gameObject();
    // The tag may sit on the collider's own object or only on the body it belongs to, so an
    // untagged limb of a tagged body still counts.
    if (own && own->CompareTag(tag)) return true;
    const engine::GameObject* body = h.gameObject();
    return body && body->CompareTag(tag);
}

Vector3 Enemy::AimPoint() const {
    const engine::GameObject* t = target.get();
    // The zero vector only stands for "no target"; LineTrace checks the target before it asks for
    // the point.
    return t ? t->transform()->position() + engine::kVec3Up * aimHeight : Vector3(0.0f);
}

void Enemy::Move(engine::NavMeshAgent* a, engine::GameObject* t) {
    if (!a || !t) return;
    // An earlier Stop leaves the agent halted, so it is released before it gets the new
    // destination.
    a->SetIsStopped(false);
    a->SetDestination(t->transform()->position());
}

void Enemy::Stop(engine::NavMeshAgent* a) {
    if (a && !a->isStopped()) a->SetIsStopped(true);
}

void Enemy::Attack() {
    // This may be called every frame: while a cycle runs, `shot` is true and no second routine
    // starts.
    if (target && !shot) StartRoutine(StartShooting());
}

void Enemy::MuzzleFlash(bool value) {
    for (const auto& flash : muzzleFlash)
        if (flash) flash->SetActive(value);
}

// One cycle takes twice fireRate. With 0.5 s the trace and its damage come at once, the flash
// stays lit until 0.5 s, and the next shot may start at 1.0 s.
engine::Routine Enemy::StartShooting() {
    shot = true;
    MuzzleFlash(true);
    if (engine::AudioSource* source = audS.get()) source->Play();
    LineTrace();
    co_await engine::Wait(fireRate);
    MuzzleFlash(false);
    co_await engine::Wait(fireRate);
    shot = false;
}

void Enemy::LineTrace() {
    engine::GameObject* t = target.get();
    if (!t) return;
    const Vector3 aim = AimPoint();
    for (size_t i = 0; i < bulletSpwnPoint.size(); ++i) {
        // The count comes from bulletSpwnPoint but the origin from the muzzle flash of the same
        // index, so two spawn points with one flash give a single trace.
        const engine::GameObject* from = i < muzzleFlash.size() ? muzzleFlash[i].get() : nullptr;
        if (!from) continue;
        const Vector3 start = from->transform()->position();
        // A line that meets no collider ends here: no tracer, no sound and no damage.
        if (!engine::Physics::Linecast(start, aim, hit, TraceMask(), engine::QueryTriggerInteraction::Ignore))
            continue;
        // Drawn before the tag check, so a shot stopped by a wall shows its tracer too; only the
        // first entry's trace draws one.
        if (tracer && i == 0) {  // what the shot struck, for a moment
            tracer->SetPosition(0, start);
            tracer->SetPosition(1, hit.point);
            tracer->gameObject()->SetActive(true);
            tracerLeft_ = tracerSeconds;
        }
        if (!HitCarries(hit, "Player")) continue;  // blocked: no damage, no bullet
        // The damage goes to the target's object, where SendDamage looks for the health component,
        // while the bullets below get the object the trace struck.
        SendDamage(t);
        if (SoundManager* sounds = SoundManager::Instance()) sounds->EnemyGunShotSound();
        if (!bullet) continue;
        engine::GameObject* struck = hit.gameObject();
        for (const auto& muzzle : muzzleFlash) {
            if (!muzzle) continue;
            engine::Transform* m = muzzle->transform();
            if (engine::GameObject* b = engine::Instantiate(bullet, m->position(), m->rotation()))
                b->SendMessage("SetTarget", struck);
        }
    }
}

void Enemy::SendDamage(engine::GameObject* obj) {
    if (!obj) return;
    engine::Stats::Add("combat.player_hits");
    // CharacterHealth is tried first because it takes the whole hit record with point and
    // direction; IHealth gets the amount alone.
    if (auto* character = obj->GetComponent<pkg::CharacterHealth>()) {
        m_CharHit.damage = static_cast<float>(damage);
        m_CharHit.attacker = gameObject();
        m_CharHit.hitType = pkg::HitType::Rifle;
        m_CharHit.point = hit.point;
        const Vector3 way = obj->transform()->position() - transform()->position();
        // When shooter and target share a position the difference has no length to normalise, so
        // the shooter's forward direction is used.
        m_CharHit.direction =
            engine::SqrMagnitude(way) > 1e-6f ? engine::Normalized(way) : transform()->forward();
        character->OnHit(m_CharHit);
    } else if (IHealth* health = IHealth::On(*obj)) {
        health->DealDamage(static_cast<float>(damage));
    }
}

void Enemy::LookAt(engine::GameObject* targ) {
    if (!targ) return;
    Vector3 towards = targ->transform()->position() - transform()->position();
    // Dropping the height keeps the enemy upright; a target straight above or below leaves no
    // direction, and the rotation stays as it is.
    towards.y = 0.0f;
    if (engine::SqrMagnitude(towards) < 1e-6f) return;
    transform()->SetRotation(engine::LookRotation(towards, engine::kVec3Up));
}

void Enemy::Dead() {
    // Calls with health left do nothing. The flag is set before any listener runs, so a listener
    // that calls Dead again returns here and coins and kills count once.
    if (currentHealth > 0 || isDead) return;
    isDead = true;
    if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get())
        messages->showPanelWithFallBack("OnScreenMessageMid", nullptr, std::string("Enemy Killed!"),
                                        UbexOptionalText(), 1, ShowAnimationType::none, nullptr, 0);
    // Listeners get the transform while the object still exists; for enemies taken from the
    // spawner this reaches CreateAI::EnemyKilled.
    if (!isCop) EnemyDistroyed(transform());
    if (SoundManager* sounds = SoundManager::Instance()) sounds->playMaleDeathSound();
    // Called by name, so the text has to match the method listed as OP(Deactive).
    Invoke("Deactive", kDeactiveDelay);
    if (ILevelFlow* level = ILevelFlow::Current()) level->EnemyKilled();
    if (GlobalGameManager* global = GlobalGameManager::Instance())
        if (global->gameStateController) global->gameStateController->addToCoins(kKillCoins);
    engine::Stats::Add("combat.enemies_killed");
    // A dead enemy lies where it fell instead of walking on to where it was going.
    if (engine::NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->SetIsStopped(true);
    // Raised last, when the kill is counted and the agent has been stopped.
    OnDead();
}

void Enemy::Deactive() {
    // The object may be gone before this runs, as EnemyContainer destroys a listed enemy after its
    // own removeDelay, 4 s by default.
    if (OpenWorld())
        engine::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

void Enemy::Update() {
    // LineTrace sets the time left; with 0.06 s and frames of 0.02 s the line is hidden after
    // about three frames, and later frames return here.
    if (tracerLeft_ <= 0.0f) return;
    tracerLeft_ -= engine::Time::deltaTime();
    if (tracerLeft_ <= 0.0f && tracer) tracer->gameObject()->SetActive(false);
}

void Enemy::OnDestroy() {
    // The bar lives in the screen canvas, outside this tree: it goes with its enemy.
    if (engine::GameObject* b = bar.get(); b && !b->transform()->IsChildOf(*transform())) engine::Destroy(b);
}

REFLECT_DEFINE(Enemy)
