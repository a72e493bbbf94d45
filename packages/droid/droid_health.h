// DroidHealth: the health of a droid enemy and the damage record that reaches it. Whatever hurts a droid (a
// blast, a shot, a punch) hands it a DroidDamage; the health takes the amount, remembers the record and
// raises its events, dying once when it reaches zero.
#pragma once

#include "engine/core.h"

namespace pkg {

// What hurt a droid. Values are stable: receivers compare them by number.
enum class DroidDamageType { Unknown = 0, Bullet = 1, Melee = 2, Fall = 3, Explosion = 4 };
REFLECT_ENUM(DroidDamageType, Unknown, Bullet, Melee, Fall, Explosion)

struct DroidDamage {
    DroidDamageType type = DroidDamageType::Unknown;
    float amount = 0.0f;              // health points taken (negative or non-finite counts as 0)
    engine::Vector3 direction{0.0f};  // unit direction the harm travelled (zero when unknown)
};
REFLECT_OUT_OF_LINE(DroidDamage, FIELD(type), FIELD(amount), FIELD(direction))

class DroidHealth : public engine::Component {
public:
    float maxHealth = 100.0f;  // full health
    float health = 100.0f;     // health left

    // Takes the damage; ignored once dead. Raises onDamaged, and onDeath when health reaches 0.
    void ApplyDamage(const DroidDamage& damage);
    void Awake() override { health = maxHealth; }

    bool isDead() const { return dead_; }
    const DroidDamage& lastDamage() const { return last_; }

    engine::Event<const DroidDamage&> onDamaged;
    engine::Event<const DroidDamage&> onDeath;

private:
    bool dead_ = false;
    DroidDamage last_;
};
REFLECT_OUT_OF_LINE(DroidHealth, FIELD(maxHealth), FIELD(health),
                    PROP_RO(isDead, [](Self& h) { return h.isDead(); }))

}  // namespace pkg
