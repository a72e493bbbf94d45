// DestroyableTrafficCar: the wreck swap and its return.
#include "game/city/destroyable_traffic_car.h"

#include "engine/core/transform.h"

void DestroyableTrafficCar::SetParent(engine::GameObject* newParent) { parent = newParent; }

void DestroyableTrafficCar::DestroyTrafficCar() {
    // The wreck keeps its world placement: it stays where the car was.
    transform()->SetParent(nullptr, true);
    gameObject()->SetActive(true);
    if (parent) parent->SetActive(false);
    Invoke("MakeChildAgain", kWreckSeconds);
}

void DestroyableTrafficCar::MakeChildAgain() {
    if (parent) {
        transform()->SetParent(parent->transform(), false);
        transform()->SetLocalPosition(engine::Vector3(0.0f));
        transform()->SetLocalRotation(engine::kQuatIdentity);
    }
    gameObject()->SetActive(false);
}

REFLECT_DEFINE(DestroyableTrafficCar)
