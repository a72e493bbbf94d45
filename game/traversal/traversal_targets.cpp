// What the rope and the web do to pedestrians, traffic cars and enemies, and the score of a move.
//
// Pedestrians and traffic cars are reached by type (DestroyablePedestrian, TrafficCarHealth and its wreck).
// Enemies are reached through the messages they answer ("OnRopeDeath", "TakeDamage"), so an object tagged
// "Enemy" reacts whatever class carries its behaviour.
#include "game/traversal/traversal_targets.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/city/traffic_car_health.h"
#include "game/core/i_level_flow.h"
#include "game/ui/text_popup_controller.h"

namespace traversal {

engine::Rigidbody* RopeKillPedestrian(engine::GameObject* owner) {
    DestroyablePedestrian* pedestrian = owner ? owner->GetComponent<DestroyablePedestrian>() : nullptr;
    if (!pedestrian) return nullptr;
    pedestrian->RopeKill();
    return pedestrian->GetComponent<engine::Rigidbody>();
}

void RopeKillEnemy(engine::GameObject* owner) {
    if (owner) owner->SendMessage("OnRopeDeath");
}

bool WebPedestrian(engine::GameObject* touched) {
    DestroyablePedestrian* pedestrian = touched ? touched->GetComponent<DestroyablePedestrian>() : nullptr;
    if (!pedestrian) return false;
    pedestrian->SpecialKill();
    return true;
}

bool WebTrafficCar(engine::GameObject* touched, bool& wrecked) {
    wrecked = false;
    TrafficCarHealth* car = touched ? touched->GetComponentInParent<TrafficCarHealth>() : nullptr;
    if (!car) return false;
    if (engine::GameObject* wreckObject = car->destroyableCar.get()) {
        if (auto* wreck = wreckObject->GetComponent<DestroyableTrafficCar>()) {
            wreck->DestroyTrafficCar();
            if (auto* sound = wreckObject->GetComponent<engine::AudioSource>()) sound->Play();
            wrecked = true;
        }
    }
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
