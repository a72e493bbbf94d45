// What the rope and the web do to pedestrians, traffic cars and enemies, and the score of a move.
//
// The pedestrians', traffic cars' and enemies' own classes are reached through the messages they answer
// ("RopeKill", "SpecialKill", "OnRopeDeath", "TakeDamage"), so objects tagged "NPC" and "Enemy" react
// whatever class carries the behaviour.
#include "game/traversal/traversal_targets.h"

#include <string>

#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "game/core/i_level_flow.h"
#include "game/ui/text_popup_controller.h"

namespace traversal {

engine::Rigidbody* RopeKillPedestrian(engine::GameObject* owner) {
    if (!owner || !owner->CompareTag("NPC")) return nullptr;
    owner->SendMessage("RopeKill");
    return owner->GetComponent<engine::Rigidbody>();
}

void RopeKillEnemy(engine::GameObject* owner) {
    if (owner) owner->SendMessage("OnRopeDeath");
}

bool WebPedestrian(engine::GameObject* touched) {
    if (!touched || !touched->CompareTag("NPC")) return false;
    touched->SendMessage("SpecialKill");
    return true;
}

bool WebTrafficCar(engine::GameObject* touched, bool& wrecked) {
    wrecked = false;
    if (!touched || !touched->CompareTag("TrafficCar")) return false;
    return true;
}

bool WebEnemy(engine::GameObject* touched, int damage) {
    if (!touched || !touched->CompareTag("Enemy")) return false;
    touched->SendMessage("TakeDamage", damage);
    return true;
}

void Score(const char* text, int points, const engine::Vector3& where) {
    if (TextPopupController* popups = TextPopupController::Instance()) popups->CreatePopup(where, text);
    if (ILevelFlow* level = ILevelFlow::Current()) level->AddPoints(points);
}

}  // namespace traversal
