// PoliceAddons: the siren switch.
#include "game/city/police_addons.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

// Silences the siren; does nothing when the light bar is unassigned or carries no audio source.
void PoliceAddons::StopChaseSound() {
    if (!PoliceLights) return;
    if (auto* siren = PoliceLights->GetComponent<engine::AudioSource>()) siren->Stop();
}

REFLECT_DEFINE(PoliceAddons)
