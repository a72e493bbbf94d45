// Health points of the robot: hits, the single death, revival.
#include "packages/character/character_health.h"

#include <cmath>

namespace pkg {

// dead_ is set before onDeath and Died run, so a hit dealt from inside either of them returns at
// the first test.
void CharacterHealth::OnHit(const HitRecord& hit) {
    if (dead_ || invulnerable) return;
    const float damage = std::isfinite(hit.damage) ? std::max(0.0f, hit.damage) : 0.0f;
    if (damage <= 0.0f) return;
    lastHit_ = hit;
    // The floor keeps health from going negative: 30 left and 50 damage store 0, not -20.
    health = std::max(0.0f, health - damage);
    onDamaged(hit);
    if (health > 0.0f) return;
    dead_ = true;
    onDeath(hit);
    Died(hit);
}

void CharacterHealth::TakeDamage(int damage) {
    HitRecord hit;
    hit.damage = static_cast<float>(damage);
    OnHit(hit);
}

void CharacterHealth::Revive(float healthValue) {
    if (!dead_) return;
    const float top = std::max(1.0f, maxHealth);
    // With maxHealth 100, a value of 0 becomes 1, 500 becomes 100 and NaN becomes 100.
    health = std::isfinite(healthValue) ? engine::Mathf::Clamp(healthValue, 1.0f, top) : top;
    dead_ = false;
    onRevived();
    Revived();
}

void CharacterHealth::RestoreFull() {
    if (dead_) {
        Revive(maxHealth);
        return;
    }
    health = maxHealth;
}

REFLECT_DEFINE(CharacterHealth)

}  // namespace pkg
