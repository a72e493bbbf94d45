// CustomBulletScriptPirex: the instant hit along the camera's line and the projectile's flight.
#include "game/combat/custom_bullet_script_pirex.h"

#include "engine/core/stats.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/city/destroyable_pedestrian.h"
#include "packages/character/character_shooter.h"

using engine::Vector3;

void CustomBulletScriptPirex::Awake() {
    // Saved before OnEnable copies speedTemp back into Speed, so a projectile enabled again starts
    // from its configured speed and not from the one it had reached.
    speedTemp = Speed;
    rigidBody = GetComponent<engine::Rigidbody>();
    Owner = engine::GameObject::FindWithTag("Player");
}

void CustomBulletScriptPirex::IgnoreOwner() {
    const engine::GameObject* owner = Owner.get();
    if (!owner) return;
    // Starts from the root so that colliders anywhere in the player's hierarchy are paired with
    // each of the projectile's own, not just those below the tagged object.
    const engine::GameObject* root = owner->transform()->root()->gameObject();
    const auto own = GetComponentsInChildren<engine::Collider>(true);
    if (own.empty()) return;
    for (const engine::Collider* theirs : root->GetComponentsInChildren<engine::Collider>(true))
        for (const engine::Collider* mine : own) engine::Physics::IgnoreCollision(mine, theirs, true);
}

void CustomBulletScriptPirex::Start() {
    IgnoreOwner();
    engine::Stats::Add("combat.shots_fired");
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Transform* eye = cam->transform();
    const engine::GameObject* owner = Owner.get();
    const engine::Transform* ownerRoot = owner ? owner->transform()->root() : nullptr;
    const float range = static_cast<float>(Range);
    if (!pkg::RaycastIgnoring(eye->position(), eye->forward(), range, ownerRoot, hit)) {
        // A miss from (0, 2, 0) looking along +z with Range 250 flies to (0, 2, 250); AimPoint
        // keeps its old value, since nothing was met.
        target = eye->position() + eye->forward() * range;
        return;
    }
    AimPoint = target = hit.point;
    engine::GameObject* struck = hit.gameObject();
    // Taken before the message because a TakeDamage handler may destroy the struck object; the
    // handle is tested before the object is used again.
    engine::Ref<engine::GameObject> alive(struck);
    struck->SendMessage("TakeDamage", kDamage);
    if (alive && struck->CompareTag("NPC"))
        if (auto* pedestrian = struck->GetComponent<DestroyablePedestrian>()) pedestrian->KillNPC();
    if (Explosion) engine::Instantiate(Explosion, AimPoint, transform()->rotation());
}

void CustomBulletScriptPirex::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // With the defaults Speed already equals SpeedMax and nothing is added; a start at 40 gains
    // 0.02 m/s in a step of 0.02 s.
    if (Speed < SpeedMax) Speed += SpeedMult * dt;
    engine::Transform* self = transform();
    if (engine::SqrMagnitude(target - self->position()) > 1e-6f) self->LookAt(target);
    // MoveTowards stops at the target and does not overshoot. This matters because one step of
    // 0.02 s at 80 m/s covers 1.6 m, more than the arrival radius, and could otherwise jump past
    // it.
    self->SetPosition(engine::MoveTowards(self->position(), target, Speed * dt));
    if (engine::Distance(self->position(), target) <= kArrival) engine::Destroy(gameObject());
}

REFLECT_DEFINE(CustomBulletScriptPirex)
