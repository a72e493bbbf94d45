// RotateAroundGun: the drag and the idle spin about the vertical.
#include "game/player/rotate_around_gun.h"

#include "engine/input/input.h"

using namespace engine;

// Start records the pose and raises the flag. OnEnable restores the pose only once the flag is up,
// so an enable before Start keeps the placed rotation.
void RotateAroundGun::Start() {
    rotaion = transform()->rotation();
    rotationInitilized = true;
}

void RotateAroundGun::OnEnable() {
    if (rotationInitilized) transform()->SetRotation(rotaion);
}

void RotateAroundGun::Update() {
    if (!canRotate) return;
    const float dt = Time::deltaTime();
    const float drag = Input::GetAxis("Mouse X");
    // A drag of 0.5 at speed 50 adds 25 degrees per second to the idle 20.
    if (drag != 0.0f) transform()->Rotate(Vector3(0.0f, drag * speed * dt, 0.0f), Space::World);
    transform()->Rotate(Vector3(0.0f, kIdleSpin * dt, 0.0f), Space::World);
}

REFLECT_DEFINE(RotateAroundGun)
