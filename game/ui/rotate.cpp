// Rotate: the spin.
#include "game/ui/rotate.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y = std::fmod(angle.y + 100.0f * engine::Time::deltaTime(), 360.0f);  // stays precise over hours
    transform()->SetEulerAngles(angle);
}

REFLECT_DEFINE(Rotate)
