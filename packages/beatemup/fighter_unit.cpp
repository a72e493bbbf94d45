// FighterUnit: movement, blows, staggers and death.
#include "packages/beatemup/fighter_unit.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace pkg {

using engine::Vector2;
using engine::Vector3;

// Runs a fighter as a small state machine on its own timers, with the animator only following
// through triggers and a speed value. Move and StartAttack store what a brain asks for, and Update
// carries it out: a blow goes first, then a stagger, then walking, while knockback is added on
// top. Half-way through a blow, LandBlow finds opponents and calls their TakeHit, which cancels
// their attack and starts their stagger or death. The controller built here is made on the first
// call and shared by later callers.
engine::AnimatorControllerPtr FighterAnimatorController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Fighter");
        c->AddFloat(FighterUnit::kSpeed)
            .AddTrigger(FighterUnit::kPunchTrigger)
            .AddTrigger(FighterUnit::kKickTrigger)
            .AddTrigger(FighterUnit::kHurtTrigger)
            .AddTrigger(FighterUnit::kDeadTrigger);
        auto& base = c->AddLayer("Base Layer");
        auto& idle = base.AddState("Idle", 2.0f);
        auto& walk = base.AddState("Walk", 0.9f);
        auto& punch = base.AddState("Punch", 0.45f, false);
        auto& kick = base.AddState("Kick", 0.7f, false);
        auto& hurt = base.AddState("HurtFall", 0.4f, false);
        base.AddState("Dead", 1.2f, false);
        // The gap between 0.2 and 0.1 stops flicker between the two states. An enemy's turning
        // nudge gives 0.06 * 3.2 = 0.192 m/s, too slow to start the walk from idle.
        idle.AddTransition("Walk").Greater(FighterUnit::kSpeed, 0.2f).Duration(0.15f);
        walk.AddTransition("Idle").Less(FighterUnit::kSpeed, 0.1f).Duration(0.2f);
        for (engine::AnimatorState* s : {&idle, &walk}) {
            s->AddTransition("Punch").If(FighterUnit::kPunchTrigger).Duration(0.05f);
            s->AddTransition("Kick").If(FighterUnit::kKickTrigger).Duration(0.05f);
        }
        for (engine::AnimatorState* s : {&punch, &kick, &hurt}) s->AddTransition("Idle").ExitTime(1.0f);
        // HurtFall is not in this list, so a further hit during it does not restart it from here.
        for (engine::AnimatorState* s : {&idle, &walk, &punch, &kick})
            s->AddTransition("HurtFall").If(FighterUnit::kHurtTrigger).Duration(0.05f);
        base.AddAnyStateTransition("Dead").If(FighterUnit::kDeadTrigger).Duration(0.1f);
        return c;
    }();
    return controller;
}

void FighterUnit::Awake() {
    // Health above the maximum is cut to it, and zero or less starts full, so a fighter never
    // begins dead unless maxHealth itself is not positive.
    health = std::min(health, maxHealth);
    if (health <= 0) health = maxHealth;
}

engine::Animator* FighterUnit::Anim() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

void FighterUnit::Move(Vector2 input) {
    if (isDead() || busy()) return;
    move_ = Vector2(std::clamp(input.x, -1.0f, 1.0f), std::clamp(input.y, -1.0f, 1.0f));
}

bool FighterUnit::StartAttack(FighterAttack kind) {
    if (isDead() || busy()) return false;
    attack_ = kind;
    attackTime_ = 0.0f;
    landed_ = false;
    move_ = Vector2(0.0f);
    if (engine::Animator* a = Anim())
        a->SetTrigger(kind == FighterAttack::Punch ? kPunchTrigger : kKickTrigger);
    return true;
}

// With no attacker position given, the blow counts as coming from one metre behind, so the fighter
// is pushed the way it faced and turned round.
void FighterUnit::TakeDamage(int damage) { TakeHit(damage, transform()->position().x - facing); }

void FighterUnit::TakeHit(int damage, float fromX) {
    if (isDead() || damage <= 0) return;
    health = std::max(0, health - damage);
    // Runs before the death check, so on a fatal blow listeners already see isDead. The full
    // damage is passed: 20 against 15 health reports 20.
    damaged.Invoke(*this, damage);
    attack_ = FighterAttack::None;  // a blow taken breaks one's own
    move_ = Vector2(0.0f);
    const float away = transform()->position().x >= fromX ? 1.0f : -1.0f;
    SetFacing(-away);  // turn towards the one who hit
    // The defaults give 1.2 / 0.4 * 2 = 6 m/s at the start, which Update eases off. The 0.05 floor
    // avoids dividing by zero when there is no stagger time.
    push_ = away * knockback / std::max(0.05f, staggerSeconds) * 2.0f;
    engine::Animator* a = Anim();
    if (health == 0) {
        stagger_ = 0.0f;
        if (a) a->SetTrigger(kDeadTrigger);
        if (engine::Collider* body = GetComponent<engine::Collider>()) body->SetEnabled(false);
        died.Invoke(*this);
        return;
    }
    stagger_ = staggerSeconds;
    if (a) a->SetTrigger(kHurtTrigger);
}

void FighterUnit::Heal(int amount) {
    if (!isDead() && amount > 0) health = std::min(maxHealth, health + amount);
}

void FighterUnit::SetFacing(float sign) {
    if (sign == 0.0f) return;
    facing = sign > 0.0f ? 1.0f : -1.0f;
    transform()->SetRotation(engine::Euler(0.0f, facing > 0.0f ? 90.0f : -90.0f, 0.0f));
}

void FighterUnit::LandBlow() {
    const int damage = attack_ == FighterAttack::Kick ? kickDamage : punchDamage;
    const int mask = 1 << (team == FighterTeam::Player ? kEnemyLayer : kPlayerLayer);
    // With the defaults the sphere spans 0.35 to 1.85 m ahead, centred 1 m above the fighter's
    // origin.
    const Vector3 at = transform()->position() + Vector3(facing * reach, 1.0f, 0.0f);
    engine::Collider* found[8];
    const int n = engine::Physics::OverlapSphereNonAlloc(at, blowRadius, found, 8, mask,
                                                         engine::QueryTriggerInteraction::Collide);
    const float fromX = transform()->position().x;
    for (int i = 0; i < n; ++i) {
        FighterUnit* other = found[i]->GetComponentInParent<FighterUnit>();
        if (!other || other == this || other->team == team || other->isDead()) continue;
        other->TakeHit(damage, fromX);
        hit.Invoke(*this, *other);
    }
}

void FighterUnit::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;
    engine::Transform* t = transform();
    Vector3 p = t->position();
    float speed = 0.0f;
    if (!isDead()) {
        if (attack_ != FighterAttack::None) {
            attackTime_ += dt;
            const float length = attack_ == FighterAttack::Kick ? kickSeconds : punchSeconds;
            // The test is "at or past half" with a latch, so a long frame that jumps over the
            // middle, or even the end, still lands the blow exactly once. A punch of 0.45 s lands
            // from 0.225 s on.
            if (!landed_ && attackTime_ >= length * 0.5f) {
                landed_ = true;
                LandBlow();
            }
            if (attackTime_ >= length) attack_ = FighterAttack::None;
        } else if (stagger_ > 0.0f) {
            stagger_ = std::max(0.0f, stagger_ - dt);
        } else if (move_.x != 0.0f || move_.y != 0.0f) {
            p.x += move_.x * walkSpeed * dt;
            p.z += move_.y * depthSpeed * dt;
            speed = std::hypot(move_.x * walkSpeed, move_.y * depthSpeed);
            if (std::fabs(move_.x) > 0.05f) SetFacing(move_.x);
        }
    }
    // This stands outside the living check, so a killed fighter still slides back. At 60 frames a
    // second 6 m/s drops to 5.2 after one frame; a frame of 0.125 s or longer ends the push.
    if (push_ != 0.0f) {
        p.x += push_ * dt;
        const float ease = std::max(0.0f, 1.0f - dt * 8.0f);
        push_ = std::fabs(push_ * ease) < 0.05f ? 0.0f : push_ * ease;
    }
    // Clamping comes after both walking and knockback, so neither can carry the fighter out of the
    // arena.
    p.x = std::clamp(p.x, boundsX.x, boundsX.y);
    p.z = std::clamp(p.z, boundsZ.x, boundsZ.y);
    t->SetPosition(p);
    move_ = Vector2(0.0f);  // a brain moves the fighter frame by frame
    if (engine::Animator* a = Anim()) a->SetFloat(kSpeed, speed);
}

REFLECT_DEFINE(FighterUnit)

}  // namespace pkg
