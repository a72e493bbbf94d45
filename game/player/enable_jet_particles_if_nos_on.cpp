// EnableJetParticlesIfNosOn: jets and flames after the car's boost, the jet sound after the setting.
#include "game/player/enable_jet_particles_if_nos_on.h"

#include "engine/audio/audio_source.h"
#include "packages/vehicles/vehicle_controller.h"

using namespace engine;

namespace {

// Swaps two sets of objects by the car's boost input and, independently of it, matches the jet
// sound to its setting. Both compare the present state first, so a frame without a change makes no
// SetActive, SetEnabled, Play or Stop call. Without a car nothing is updated, the sound included.
void ShowAll(const std::vector<Ref<GameObject>>& objects, bool show) {
    for (const Ref<GameObject>& object : objects)
        if (GameObject* g = object.get(); g && g->activeSelf() != show) g->SetActive(show);
}

}  // namespace

void EnableJetParticlesIfNosOn::Start() {
    if (!carController) carController = GetComponentInParent<pkg::VehicleController>();
    totalJetParticles = static_cast<int>(jetparticles.size());
}

void EnableJetParticlesIfNosOn::Update() {
    const pkg::VehicleController* car = carController.get();
    if (!car) return;
    // An input of exactly 1 still counts as cruising.
    const bool boosting = car->boostInput() > 1.0f;
    ShowAll(jetparticles, !boosting);
    ShowAll(nosParticleSystem, boosting);

    if (AudioSource* sound = jetSound.get()) {
        if (sound->enabled() != nosParticlesOn) sound->SetEnabled(nosParticlesOn);
        // Checked every frame, so a clip that has run out starts again while the setting is on.
        if (nosParticlesOn && !sound->isPlaying())
            sound->Play();
        else if (!nosParticlesOn && sound->isPlaying())
            sound->Stop();
    }
}

REFLECT_DEFINE(EnableJetParticlesIfNosOn)
