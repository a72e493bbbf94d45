// RobotHealth: the adapter over the robot's character health.
#include "game/player/robot_health.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "packages/character/hit_record.h"

// Wraps the character health beside it and keeps no health value of its own. Reads and writes go
// through Character(), which looks the component up on first need and caches it. Hits, death and
// revival reach listeners through the character events hooked in Awake, whereas a plain heal or a
// direct set raises the change itself.
pkg::CharacterHealth* RobotHealth::Character() const {
    if (!character_) character_ = GetComponent<pkg::CharacterHealth>();
    return character_.get();
}

void RobotHealth::Awake() {
    pkg::CharacterHealth* character = Character();
    if (!character) {
        engine::Debug::LogError(
            "RobotHealth on '{}': no CharacterHealth beside it; the robot's health reads 0", name());
        return;
    }
    character->onDamaged.Add(this, [this](const pkg::HitRecord&) { RaiseChanged(); });
    // The change is raised before the death, in that order for listeners.
    character->onDeath.Add(this, [this](const pkg::HitRecord&) {
        RaiseChanged();
        died();
    });
    character->onRevived.Add(this, [this] { RaiseChanged(); });
}

float RobotHealth::CurrentHealth() const {
    const pkg::CharacterHealth* character = Character();
    return character ? character->health : 0.0f;
}

float RobotHealth::MaximumHealth() const {
    const pkg::CharacterHealth* character = Character();
    return character ? character->maxHealth : 0.0f;
}

void RobotHealth::DealDamage(float amount) {
    pkg::CharacterHealth* character = Character();
    if (!character) return;
    pkg::HitRecord hit;
    hit.damage = amount;
    character->OnHit(hit);  // raises the events above
}

void RobotHealth::Heal(float amount) {
    pkg::CharacterHealth* character = Character();
    // The negated comparison refuses NaN as well as zero and negative amounts.
    if (!character || !(amount > 0.0f)) return;
    if (character->isDead()) {
        character->Revive(amount);  // raises onRevived
        return;
    }
    // With maxHealth 100 and health 90, healing 25 gives 100, not 115.
    character->health = std::min(character->maxHealth, character->health + amount);
    RaiseChanged();
}

void RobotHealth::SetCurrentHealth(float health) {
    pkg::CharacterHealth* character = Character();
    if (!character) return;
    character->health = health;
    RaiseChanged();
}

REFLECT_DEFINE(RobotHealth)
