// Aiming and pulling the trigger of the current ray weapon.
#include "packages/tpc/shooter_manager.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace pkg {

using engine::Vector3;

void ShooterManager::Awake() { engine::InstallInput(engine::Engine::Current()); }

// Releasing the trigger here means code that holds it must call SetTriggerHeld(true) again for the
// new weapon, while with useInput the next Update reads the button anew. pulledThisPress_ is left
// alone, so a single-shot weapon taken up in the middle of a press that has already fired waits
// for a release.
void ShooterManager::SetCurrentWeapon(ShooterWeapon* weapon) {
    currentWeapon = weapon;
    held_ = false;
}

void ShooterManager::UnEquipWeapon() { SetCurrentWeapon(nullptr); }

void ShooterManager::SetTriggerHeld(bool held) {
    if (!held) pulledThisPress_ = false;
    held_ = held;
}

Vector3 ShooterManager::AimPoint() const {
    const ShooterWeapon* weapon = currentWeapon.get();
    const float range = weapon ? weapon->range : 100.0f;
    const int layers = weapon ? weapon->hitLayers : engine::LayerMask::kDefaultRaycastLayers;
    Vector3 origin, direction;
    const engine::Camera* cam = aimCamera ? aimCamera.get() : engine::Camera::main();
    if (aimFromCamera && cam) {
        origin = cam->transform()->position();
        direction = cam->transform()->forward();
    } else {
        // Also the fallback when aimFromCamera is set but there is no camera to aim through.
        origin = transform()->position() + engine::kVec3Up * aimHeight;
        direction = transform()->forward();
    }
    // The camera ray may start behind the character: skip our own colliders.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             origin, direction, range, layers, engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || hit.collider->transform()->IsChildOf(*transform())) continue;
        return hit.point;
    }
    return origin + direction * range;
}

// Goes round the trigger state, so a direct call neither needs held_ nor sets pulledThisPress_;
// only the weapon's own fire rate can refuse the shot.
ShotResult ShooterManager::Shoot() {
    ShooterWeapon* weapon = currentWeapon.get();
    if (!weapon) return {};
    return weapon->Fire(AimPoint(), gameObject());
}

void ShooterManager::Update() {
    if (useInput) SetTriggerHeld(engine::Input::GetButton(fireButton));
    ShooterWeapon* weapon = currentWeapon.get();
    if (!held_ || !weapon || !weapon->isActiveAndEnabled()) return;
    if (!weapon->automatic && pulledThisPress_) return;
    // The press counts as used only once a shot has left. At 8 shots per second, a pull 0.05 s
    // after the last shot stays pending and fires about 0.075 s later if still held.
    if (Shoot().fired) pulledThisPress_ = true;
}

REFLECT_DEFINE(ShooterManager)

}  // namespace pkg
