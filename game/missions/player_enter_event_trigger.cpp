// PlayerEnterEventTrigger: the player's entry.
#include "game/missions/player_enter_event_trigger.h"

#include "engine/physics/collider.h"

// Raises the event for a collider tagged Player; with no listener registered, the entry is
// ignored.
void PlayerEnterEventTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && !eventToInvoke.empty()) eventToInvoke();
}

REFLECT_DEFINE(PlayerEnterEventTrigger)
