// TutorialClimbing: the scene's character input, found by type.
#include "game/tutorials/tutorial_climbing.h"

void TutorialClimbing::Awake() {
    Climbing::Awake();
    if (!TP_Input) TP_Input = engine::GameObject::FindObjectOfType<pkg::CharacterInput>();
}

REFLECT_DEFINE(TutorialClimbing)
