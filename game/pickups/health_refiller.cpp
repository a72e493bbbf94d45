// HealthRefiller: restoring the active form's health.
#include "game/pickups/health_refiller.h"

#include <algorithm>

#include "engine/core/stats.h"
#include "engine/physics/collider.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/i_active_player.h"
#include "game/core/i_health.h"

void HealthRefiller::OnTriggerEnter(engine::Collider& other) {
    for (engine::Transform* t = other.transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Player")) {
            Refill();
            return;
        }
}

void HealthRefiller::Refill() {
    if (used_) return;
    used_ = true;
    IHealth* health = nullptr;
    if (IActivePlayer* player = IActivePlayer::Current())
        if (engine::Transform* form = player->CurrentForm()) health = IHealth::On(*form->gameObject());
    if (!health) health = IHealth::Current();
    // Every form's full health is 2000: the refill sets it outright (a weaker form is filled to its own
    // full).
    if (health) health->SetCurrentHealth(std::min(kRefilledHealth, health->MaximumHealth()));
    engine::Stats::Add("missions.pickups");
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playThisEffect(sound->pickupSound);
    engine::Destroy(gameObject());
}

REFLECT_DEFINE(HealthRefiller)
