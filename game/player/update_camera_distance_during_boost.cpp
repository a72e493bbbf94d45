// UpdateCameraDistanceDuringBoost: eases the car camera's distance after the boost.
#include "game/player/update_camera_distance_during_boost.h"

#include "packages/vehicles/vehicle_camera.h"
#include "packages/vehicles/vehicle_controller.h"

using namespace engine;

void UpdateCameraDistanceDuringBoost::Awake() {
    if (!m_RccCamera) m_RccCamera = GetComponent<pkg::VehicleCamera>();
}

void UpdateCameraDistanceDuringBoost::Start() {
    if (pkg::VehicleCamera* camera = m_RccCamera.get()) defaultDistance = camera->distance;
    if (!carController) carController = GameObject::FindObjectOfType<pkg::VehicleController>();
}

// The car the camera follows is asked first (cheap); the scene-wide search runs at most once a second, so a
// camera waiting for its car costs nothing per frame.
pkg::VehicleController* UpdateCameraDistanceDuringBoost::LookUpCar() {
    if (pkg::VehicleCamera* camera = m_RccCamera.get())
        if (Transform* followed = camera->target.get())
            if (auto* car = followed->gameObject()->GetComponentInParent<pkg::VehicleController>())
                return car;
    const float now = static_cast<float>(Time::unscaledTime());
    if (now < nextSearch_) return nullptr;
    nextSearch_ = now + 1.0f;
    return GameObject::FindObjectOfType<pkg::VehicleController>();
}

void UpdateCameraDistanceDuringBoost::Update() {
    pkg::VehicleController* car = carController.get();
    if (!car) {
        carController = LookUpCar();
        return;
    }
    pkg::VehicleCamera* camera = m_RccCamera.get();
    if (!camera) return;
    const float wanted = car->boostInput() > 1.0f ? maxOffset : defaultDistance;
    camera->distance = Mathf::Lerp(camera->distance, wanted, Time::deltaTime() * lerpSpeed);
}

REFLECT_DEFINE(UpdateCameraDistanceDuringBoost)
