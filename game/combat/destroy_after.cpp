// destroyAfter: the countdown.
#include "game/combat/destroy_after.h"

// Adds up frame time and asks for destruction once, on reaching the limit.
void destroyAfter::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= destroyTime && !gameObject()->destroyRequested()) engine::Destroy(gameObject());
}

REFLECT_DEFINE(destroyAfter)
