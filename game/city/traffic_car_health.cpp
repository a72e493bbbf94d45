// TrafficCarHealth: damage, destruction and the wreck swap of a traffic car.
#include "game/city/traffic_car_health.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/core/i_level_flow.h"
#include "game/core/level_states.h"
#include "game/ui/text_popup_controller.h"

// Turns hits into one destruction per life of the car. Both damage entries go through TakeAway,
// which calls DestroyThisCar when health runs out; that reports the violence, shows the popup,
// adds the points and hands over to the wreck. The wreck component is looked up at each use and is
// null when no wreck is assigned or the object lacks it.
DestroyableTrafficCar* TrafficCarHealth::Wreck() const {
    return destroyableCar ? destroyableCar->GetComponent<DestroyableTrafficCar>() : nullptr;
}

void TrafficCarHealth::Awake() {
    if (DestroyableTrafficCar* wreck = Wreck()) wreck->SetParent(gameObject());
}

void TrafficCarHealth::OnEnable() { currentHealth = Health; }

void TrafficCarHealth::OnHit(const pkg::HitRecord& hit) { TakeAway(hit.damage); }

void TrafficCarHealth::Damaged(int Damage) { TakeAway(static_cast<float>(Damage)); }

void TrafficCarHealth::TakeAway(float damage) {
    // A wrecked car is switched off; a hit arriving in the same step finds it already gone.
    if (currentHealth <= 0) return;
    // Health may end below zero: hits of 20 take 50 to 30, 10 and then -10, and the third destroys
    // the car.
    currentHealth -= damage;
    if (currentHealth <= 0) DestroyThisCar();
}

void TrafficCarHealth::DestroyThisCar() {
    ++carsDestroyed;
    const engine::Vector3 at = transform()->position();
    // The level and the popup controller may each be absent; only their own step is then skipped.
    if (ILevelFlow* level = ILevelFlow::Current()) level->InvokeplayerVoilenceEvent(VictimType::TRAFFICCAR);
    if (TextPopupController* popups = TextPopupController::Instance()) popups->CreatePopup(at, "100+");
    if (ILevelFlow* level = ILevelFlow::Current()) level->AddPoints(kPoints);
    DestroyableTrafficCar* wreck = Wreck();
    if (!wreck) {
        engine::Debug::LogError("TrafficCarHealth on '{}': no wreck to show", gameObject()->Path());
        // Without a wreck the car simply vanishes, with its points already paid.
        gameObject()->SetActive(false);
        return;
    }
    if (!wreck->parent) wreck->SetParent(gameObject());  // the wreck was given after creation
    wreck->DestroyTrafficCar();
    if (auto* crash = wreck->GetComponent<engine::AudioSource>()) crash->Play();
}

REFLECT_DEFINE(TrafficCarHealth)
