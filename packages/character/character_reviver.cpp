// Healing the robot back to full health, on request or some time after its death.
#include "packages/character/character_reviver.h"

#include "packages/character/character_health.h"

namespace pkg {

// Keeps one health component at hand, refills it on request, and can do so by itself after a
// death. The death event queues Heal by name, so a manual Heal can cancel the queued one before
// refilling.
CharacterHealth* CharacterReviver::Health() {
    if (!health) health = GetComponent<CharacterHealth>();
    return health.get();
}

void CharacterReviver::Heal() {
    CharacterHealth* h = Health();
    if (!h) {
        engine::Debug::LogError("CharacterReviver on '{}': no CharacterHealth to heal", name());
        return;
    }
    CancelInvoke("Heal");
    h->RestoreFull();
}

void CharacterReviver::Start() {
    CharacterHealth* h = Health();
    if (!h) return;
    // Remembers whose event holds the handle, because health is public and may point elsewhere by
    // the time OnDestroy unsubscribes.
    subscribed_ = h;
    deathHandle_ = h->onDeath.Add(this, [this](const HitRecord&) {
        if (autoRevive) Invoke("Heal", reviveDelay);
    });
}

void CharacterReviver::OnDestroy() {
    if (CharacterHealth* h = subscribed_.get()) h->onDeath -= deathHandle_;
}

REFLECT_DEFINE(CharacterReviver)

}  // namespace pkg
