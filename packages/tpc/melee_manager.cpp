// Swinging the current melee weapon and delivering its strikes.
#include "packages/tpc/melee_manager.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "packages/tpc/third_person_controller.h"

namespace pkg {

using engine::Vector3;

// Runs a melee swing as two countdowns, one for the whole swing and one for the moment of the
// strike. Attack starts both, Update counts them down and calls Strike once when the delay runs
// out, and Strike finds the bodies in a sphere ahead and delivers the hits. The weapon is looked
// up again at the strike, so one swapped in mid-swing supplies the damage and reach. Without a
// weapon the unarmed values apply.
void MeleeManager::Awake() { engine::InstallInput(engine::Engine::Current()); }

void MeleeManager::SetCurrentWeapon(MeleeWeapon* weapon) { currentWeapon = weapon; }

void MeleeManager::UnEquipWeapon() { SetCurrentWeapon(nullptr); }

// Fists swing for 0.4 s by default and strike after 0.1 s. The delay has to fit within the swing,
// because Update stops counting once swingLeft_ reaches zero.
bool MeleeManager::Attack() {
    if (swingLeft_ > 0.0f) return false;
    const MeleeWeapon* w = currentWeapon.get();
    swingLeft_ = w ? w->attackTime : unarmedAttackTime;
    strikeIn_ = w ? w->hitDelay : 0.1f;
    return true;
}

int MeleeManager::Strike() {
    const MeleeWeapon* w = currentWeapon.get();
    const float damage = w ? w->damage : unarmedDamage;
    const float reach = w ? w->reach : unarmedReach;
    const float radius = w ? w->radius : unarmedRadius;
    const int layers = w ? w->hitLayers : engine::LayerMask::kDefaultRaycastLayers;
    const float push = w ? w->push : 0.0f;

    engine::Transform* self = transform();
    Vector3 forward(self->forward().x, 0.0f, self->forward().z);
    // Strikes stay level; a character facing straight up or down has no level direction, so world
    // forward stands in.
    forward = engine::SqrMagnitude(forward) > 1e-8f ? engine::Normalized(forward) : engine::kVec3Forward;
    const Vector3 chest = self->position() + engine::kVec3Up * chestHeight;
    // With the default fists, reach 0.9 and radius 0.6 cover 0.3 to 1.5 m ahead at chest height.
    const Vector3 centre = chest + forward * reach;

    auto* controller = GetComponent<ThirdPersonController>();
    std::vector<engine::GameObject*> struck;
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(centre, radius, layers, engine::QueryTriggerInteraction::Ignore)) {
        if (!c || c->transform()->IsChildOf(*self)) continue;
        engine::GameObject* target = BodyRootOf(c);
        // A body may have several colliders in the sphere; comparing roots lets the first one
        // count and skips the rest.
        if (!target || target == gameObject() ||
            std::find(struck.begin(), struck.end(), target) != struck.end())
            continue;
        struck.push_back(target);
        HitRecord hit;
        hit.damage = damage;
        hit.attacker = gameObject();
        hit.hitType = HitType::Melee;
        hit.point = c->ClosestPoint(chest);
        Vector3 away = target->transform()->position() - self->position();
        away.y = 0.0f;
        // Bodies standing on the same spot give no usable direction, so the facing is used.
        hit.direction = engine::SqrMagnitude(away) > 1e-6f ? engine::Normalized(away) : forward;
        DeliverHit(c->gameObject(), hit);
        if (push > 0.0f)
            if (engine::Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic())
                body->AddForce(hit.direction * push, engine::ForceMode::VelocityChange);
        onMeleeHit(hit, *target);
        if (controller) controller->ReportMeleeHit(hit, *target);
    }
    return static_cast<int>(struck.size());
}

void MeleeManager::Update() {
    if (useInput && engine::Input::GetButtonDown(fireButton)) Attack();
    if (swingLeft_ <= 0.0f) return;
    const float dt = engine::Time::deltaTime();
    swingLeft_ -= dt;
    // A negative value means no strike is pending. At 0.04 s a frame, 0.1 falls to 0.06, 0.02 and
    // -0.02, so the third frame strikes and later ones skip this.
    if (strikeIn_ >= 0.0f) {
        strikeIn_ -= dt;
        if (strikeIn_ < 0.0f) Strike();
    }
    if (swingLeft_ < 0.0f) swingLeft_ = 0.0f;
}

REFLECT_DEFINE(MeleeManager)

}  // namespace pkg
