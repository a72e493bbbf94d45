// PlayerTracker: the camera target follows the character or its vehicle.
#include "game/player/player_tracker.h"

#include "packages/character/character_motor.h"

using namespace engine;

// Start looks for a character only if none was assigned. Update then copies one node's position to
// the camera target and leaves its rotation alone.
void PlayerTracker::Start() {
    if (!playerController) playerController = GameObject::FindObjectOfType<pkg::CharacterMotor>();
}

void PlayerTracker::Update() {
    Transform* target = camTarget.get();
    if (!target) return;
    const Transform* followed = nullptr;
    // A seat that is set but inactive in the hierarchy falls through to the character.
    if (const Transform* seat = vehicle.get(); seat && seat->gameObject()->activeInHierarchy())
        followed = seat;
    else if (const pkg::CharacterMotor* character = playerController.get())
        followed = character->transform();
    if (followed) target->SetPosition(followed->position());
}

REFLECT_DEFINE(PlayerTracker)
