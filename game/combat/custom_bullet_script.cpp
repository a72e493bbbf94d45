// CustomBulletScript: the flight at the target and the bullet's short life.
#include "game/combat/custom_bullet_script.h"

// Fills the hit record with this object as attacker and schedules the removal, then steps each
// frame towards the target's current position, so a moving target is followed; without a target
// Update moves nothing.
void CustomBulletScript::Start() {
    damageReciever.attacker = gameObject();
    damageReciever.damage = static_cast<float>(damage);
    engine::Destroy(gameObject(), kLifetime);
}

void CustomBulletScript::Update() {
    const engine::GameObject* t = target.get();
    if (!t) return;
    const engine::Vector3 goal = t->transform()->position();
    engine::Transform* self = transform();
    // Within a millimetre of the goal there is no usable direction to turn to.
    if (engine::SqrMagnitude(goal - self->position()) > 1e-6f) self->LookAt(goal);
    self->SetPosition(engine::MoveTowards(self->position(), goal, speed * engine::Time::deltaTime()));
    if (engine::Distance(self->position(), goal) <= kArrival) engine::Destroy(gameObject());
}

REFLECT_DEFINE(CustomBulletScript)
