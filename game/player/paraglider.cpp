// Paraglider: "Rise" after the vehicle's speed.
#include "game/player/paraglider.h"

#include "engine/anim/animator.h"
#include "packages/vehicles/vehicle_controller.h"

// Sets the glider's flag from the vehicle's speed every frame, false at exactly 5; a carMotor
// assigned beforehand is kept, and either reference missing leaves the animator untouched.
void Paraglider::Start() {
    if (!carMotor) carMotor = GetComponent<pkg::VehicleController>();
}

void Paraglider::Update() {
    engine::Animator* glider = paraglider.get();
    const pkg::VehicleController* motor = carMotor.get();
    if (!glider || !motor) return;
    glider->SetBool("Rise", motor->speed() > kRiseSpeed);
}

REFLECT_DEFINE(Paraglider)
