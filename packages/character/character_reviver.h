// CharacterReviver: the robot's "reset on death" helper. Heal() brings the character's health back to full
// and revives it when it was dead (health pickups, the revive after a failed level); with autoRevive it also
// heals on its own a while after each death.
#pragma once

#include "engine/core.h"
#include "packages/character/character_health.h"

namespace pkg {

class CharacterReviver : public engine::Component {
public:
    engine::Ref<CharacterHealth> health;  // empty: the CharacterHealth on this object
    bool autoRevive = false;              // heal by itself reviveDelay seconds after a death
    float reviveDelay = 3.0f;             // s of game time

    // Full health again; a dead character comes back to life. Logs an error without a health component.
    void Heal();

    void Start() override;
    void OnDestroy() override;

private:
    CharacterHealth* Health();
    engine::Ref<CharacterHealth> subscribed_;
    engine::EventHandle deathHandle_;
};
REFLECT_OUT_OF_LINE(CharacterReviver, FIELD(health), FIELD(autoRevive), FIELD(reviveDelay), OP(Heal))

}  // namespace pkg
