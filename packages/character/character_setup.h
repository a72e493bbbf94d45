// BuildCharacter: puts a ready robot character together on a new object: capsule, Rigidbody (frozen
// rotation), CharacterMotor and, as asked, CharacterInput, CharacterHealth and CharacterReviver. Scene
// builders and tests use it; a rig and an animator are the caller's to add.
#pragma once

#include <string>

#include "engine/core.h"
#include "packages/character/character_health.h"
#include "packages/character/character_input.h"
#include "packages/character/character_motor.h"
#include "packages/character/character_reviver.h"

namespace pkg {

struct CharacterDef {
    std::string name = "Robot";
    std::string tag = "Player";
    int layer = 8;         // "Player"
    float height = 1.8f;   // metres, feet at the object's origin
    float radius = 0.35f;  // metres
    float mass = 80.0f;    // kg
    float maxHealth = 100.0f;
    bool withInput = true;  // the player's controls (CharacterInput)
    bool withHealth = true;
    bool withReviver = true;  // needs withHealth
};

struct CharacterParts {
    engine::GameObject* root = nullptr;
    CharacterMotor* motor = nullptr;
    CharacterInput* input = nullptr;      // null without withInput
    CharacterHealth* health = nullptr;    // null without withHealth
    CharacterReviver* reviver = nullptr;  // null without withReviver
};

CharacterParts BuildCharacter(const CharacterDef& def, const engine::Vector3& position,
                              engine::GameObject* parent = nullptr);

}  // namespace pkg
