// DemoTrigger: enter and leave of the player.
#include "game/player/demo_trigger.h"

#include "engine/physics/collider.h"

// Tracks the player's passage with one flag, set before onEnter is raised so that a repeated enter
// is ignored; onExit is raised on every leave.
void DemoTrigger::OnTriggerEnter(engine::Collider& other) {
    if (triggered || !other.CompareTag("Player")) return;
    triggered = true;
    onEnter();
}

void DemoTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    onExit();
    if (!triggeredOnce) triggered = false;
}

REFLECT_DEFINE(DemoTrigger)
