// CharacterHealth: the robot's health points. Hits (HitRecord, through OnHit or the "TakeDamage" message)
// lower `health`; at zero the character dies once: the death event is raised a single time and further hits
// are ignored until it is revived (CharacterReviver::Heal or Revive).
#pragma once

#include "engine/core.h"
#include "packages/character/hit_record.h"

namespace pkg {

class CharacterHealth : public engine::Component {
public:
    float maxHealth = 100.0f;   // full health (the game sets its robots to 2000)
    float health = 100.0f;      // current health; the game may set it directly (form changes carry it over)
    bool invulnerable = false;  // hits are ignored (cut-scenes, flights)

    // Takes the hit's damage (negative or non-finite damage counts as 0). Ignored while dead or invulnerable.
    // Raises onDamaged, and onDeath when health reaches 0.
    void OnHit(const HitRecord& hit);
    // The same for an untyped amount (the "TakeDamage" message of bullets and blasts).
    void TakeDamage(int damage);
    // Back to life with `healthValue` (clamped to 1..maxHealth); raises onRevived. Nothing when alive.
    void Revive(float healthValue);
    // health = maxHealth (revives the dead).
    void RestoreFull();

    bool isDead() const { return dead_; }
    const HitRecord& lastHit() const { return lastHit_; }
    float fraction() const { return maxHealth > 0.0f ? engine::Mathf::Clamp01(health / maxHealth) : 0.0f; }

    engine::Event<const HitRecord&> onDamaged;  // after health went down
    engine::Event<const HitRecord&> onDeath;    // once per death, with the fatal hit
    engine::Event<> onRevived;

protected:
    // Hooks of derived healths (the third-person controller's); run after the events.
    virtual void Died(const HitRecord&) {}
    virtual void Revived() {}

private:
    bool dead_ = false;
    HitRecord lastHit_;
};

REFLECT_OUT_OF_LINE(CharacterHealth, FIELD(maxHealth), FIELD(health), FIELD(invulnerable), OP(OnHit),
                    OP(TakeDamage), OP(Revive), OP(RestoreFull),
                    PROP_RO(isDead, [](Self& h) { return h.isDead(); }),
                    PROP_RO(fraction, [](Self& h) { return h.fraction(); }))

}  // namespace pkg
