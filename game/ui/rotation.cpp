// Rotation: the turn about the own z axis.
#include "game/ui/rotation.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotation::Update() {
    transform()->Rotate(engine::Vector3(0.0f, 0.0f, 360.0f * var * engine::Time::deltaTime()),
                        engine::Space::Self);
}

REFLECT_DEFINE(Rotation)
