// Vornel_Rotater: the per-frame spin and the stop at the finish.
#include "game/combat/vornel_rotater.h"

void Vornel_Rotater::Update() {
    if (Stop_Rotation) return;
    transform()->Rotate(
        engine::Vector3(xspeed * xRotate_speed, yRotate_speed * yspeed, zRotate_speed * zspeed));
}

void Vornel_Rotater::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::GameObject* other = collision.gameObject()) Touched(*other);
}

void Vornel_Rotater::Touched(const engine::GameObject& other) {
    if (!other.CompareTag("Finish")) return;
    engine::Debug::Log("Hello: " + other.name());
    Stop_Rotation = true;
}

REFLECT_DEFINE(Vornel_Rotater)
