// Health points of a droid: damage records, the single death.
#include "packages/droid/droid_health.h"

#include <algorithm>
#include <cmath>

namespace pkg {

void DroidHealth::ApplyDamage(const DroidDamage& damage) {
    if (dead_) return;
    const float amount = std::isfinite(damage.amount) ? std::max(0.0f, damage.amount) : 0.0f;
    last_ = damage;
    last_.amount = amount;
    health = std::max(0.0f, health - amount);
    onDamaged(last_);
    if (health > 0.0f) return;
    dead_ = true;
    onDeath(last_);
}

REFLECT_DEFINE(DroidDamage)
REFLECT_DEFINE(DroidHealth)

}  // namespace pkg
