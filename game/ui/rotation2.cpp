// Rotation2: the turn about the own y axis.
#include "game/ui/rotation2.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotation2::Update() {
    transform()->Rotate(engine::Vector3(0.0f, 360.0f * var * engine::Time::deltaTime(), 0.0f),
                        engine::Space::Self);
}

REFLECT_DEFINE(Rotation2)
