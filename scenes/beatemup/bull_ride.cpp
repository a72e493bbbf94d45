// BullRide: switching the player between the robot and the bull, and the bull's charge.
#include "scenes/beatemup/bull_ride.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/player/beatum_camera_follow.h"
#include "game/player/bull_controller.h"
#include "packages/beatemup/fighter_unit.h"

namespace scenes {

using engine::Vector3;

// Swaps the player between two objects, the robot and the bull, by activating one and deactivating
// the other. Mount and Dismount do the swap and carry the position across, while Update runs the
// ride and cooldown timers, ends the ride and drives the button and its fill. Both timers hang on
// the riding flag: the ride clock runs while it is set, the cooldown while it is clear. The bull
// starts out disabled and inactive, so the first Mount has to bring it in.
void BullRide::Start() {
    if (BullController* b = bull.get()) {
        b->SetEnabled(false);
        b->gameObject()->SetActive(false);
    }
}

void BullRide::Mount() {
    BullController* b = bull.get();
    pkg::FighterUnit* r = rider.get();
    if (riding || cooldownLeft > 0.0f || !b || !r || r->isDead()) return;
    riding = true;
    rideLeft_ = rideSeconds;
    // The bull comes to the robot: it appears where the robot stands, facing the robot's way.
    const Vector3 at = r->transform()->position();
    // Only x and z come from the robot; the bull keeps its own height, and Dismount does the same
    // in reverse.
    b->transform()->SetPosition(Vector3(at.x, b->transform()->position().y, at.z));
    b->transform()->SetRotation(engine::Euler(0.0f, r->facing > 0.0f ? 90.0f : -90.0f, 0.0f));
    // Clears any speed left over from an earlier ride, so the bull starts at rest.
    if (engine::Rigidbody* body = b->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3(0.0f));
    b->gameObject()->SetActive(true);
    b->SetEnabled(true);
    b->gameObject()->SetTag("Player");
    r->gameObject()->SetActive(false);  // the enemies lose their target and wait
    // Runs after the tag and both active states have changed, so the camera picks its targets from
    // the finished swap.
    if (beatumCameraFollow* cam = camera.get()) cam->UpdatePlayerTargets();
}

void BullRide::Dismount() {
    if (!riding) return;
    riding = false;
    cooldownLeft = cooldownSeconds;
    BullController* b = bull.get();
    pkg::FighterUnit* r = rider.get();
    if (r) {
        if (b) {
            const Vector3 at = b->transform()->position();
            r->transform()->SetPosition(Vector3(at.x, r->transform()->position().y, at.z));
        }
        r->gameObject()->SetActive(true);
    }
    if (b) {
        b->SetEnabled(false);
        b->gameObject()->SetTag("Untagged");
        b->gameObject()->SetActive(false);
    }
    if (beatumCameraFollow* cam = camera.get()) cam->UpdatePlayerTargets();
}

void BullRide::Charge() {
    BullController* b = bull.get();
    if (!b) return;
    b->AttackBullBtn();
    // With the bull at x = 10 facing +x, the sphere is centred at 12.4, one metre up, and spans x
    // from 10.8 to 14.0.
    const Vector3 at =
        b->transform()->position() + b->transform()->forward() * chargeReach + Vector3(0, 1, 0);
    engine::Collider* found[8];
    const int n =
        engine::Physics::OverlapSphereNonAlloc(at, chargeRadius, found, 8, 1 << pkg::FighterUnit::kEnemyLayer,
                                               engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i)
        if (auto* enemy = found[i]->GetComponentInParent<pkg::FighterUnit>())
            enemy->TakeHit(chargeDamage, b->transform()->position().x);
}

void BullRide::Update() {
    const float dt = engine::Time::deltaTime();
    if (riding) {
        rideLeft_ -= dt;
        if (engine::Input::GetButtonDown("Fire") || engine::Input::GetButtonDown("StrongPunch")) Charge();
        // Dismount sets the full cooldown, which starts counting down on the next frame because
        // the else branch is skipped in this one.
        if (rideLeft_ <= 0.0f) Dismount();
    } else if (cooldownLeft > 0.0f) {
        cooldownLeft = std::max(0.0f, cooldownLeft - dt);
    }
    const bool ready = !riding && cooldownLeft <= 0.0f;
    if (engine::Button* b = button.get()) b->interactable = ready;
    // The fill drains during the ride and refills during the cooldown: 5 of 10 s left gives 0.5, 5
    // of 15 s cooldown left gives 0.67. The 0.01 floor prevents division by zero.
    if (engine::Image* fill = cooldownFill.get())
        fill->fillAmount = riding ? rideLeft_ / std::max(0.01f, rideSeconds)
                                  : 1.0f - cooldownLeft / std::max(0.01f, cooldownSeconds);
}

REFLECT_DEFINE(BullRide)

}  // namespace scenes
