// PoliceLights: the flash steps and the siren.
#include "game/police/police_lights.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

// Drives a police car's lamps and siren from the fixed step. The mode decides everything: while
// inactive, FixedUpdate keeps the bar dark and silent; while active, it runs a timer down and
// moves on one flash step whenever that reaches 0. Start toggles the mode rather than setting it,
// so it counts on finding Inactive.
void PoliceLights::Start() {
    if (!audiosource) audiosource = GetComponent<engine::AudioSource>();
    if (!audiosource) audiosource = gameObject()->AddComponent<engine::AudioSource>();
    Active();
}

void PoliceLights::Active() {
    lightsMode = lightsMode == LightsMode::Active ? LightsMode::Inactive : LightsMode::Active;
}

void PoliceLights::ShowRed(bool on) {
    for (const auto& light : RedLights)
        if (light) light->SetEnabled(on);
    for (const auto& lamp : RedLamps)
        if (lamp) lamp->SetActive(on);
}

void PoliceLights::ShowBlue(bool on) {
    for (const auto& light : BlueLights)
        if (light) light->SetEnabled(on);
    for (const auto& lamp : BlueLamps)
        if (lamp) lamp->SetActive(on);
}

void PoliceLights::FixedUpdate() {
    engine::AudioSource* siren = audiosource.get();
    if (lightsMode != LightsMode::Active) {
        if (siren) siren->SetEnabled(false);
        ShowRed(false);
        ShowBlue(false);
        return;
    }
    // With a deltaTime of 0.02 s and 20 steps a second the timer loses 0.4 a call: 1, 0.6, 0.2,
    // then 0, where MoveTowards stops.
    timer = engine::Mathf::MoveTowards(timer, 0.0f, engine::Time::deltaTime() * time);
    // Enabling the siren starts it (it plays on enable); one stopped while enabled stays silent.
    if (siren) siren->SetEnabled(true);
    if (timer > 0.0f) return;
    timer = 1.0f;
    // Runs from 1 to 12 and round again: 0 gives 1, 11 gives 12 and 12 gives 1.
    lightNum = lightNum % 12 + 1;
    switch (lightNum) {
        case 1:
        case 3:
            ShowRed(true);
            ShowBlue(false);
            break;
        case 5:
        case 7:
            ShowBlue(true);
            ShowRed(false);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            ShowRed(false);
            ShowBlue(false);
            break;
        default:  // 9 .. 12: the pause, as the last step left it
            break;
    }
}

REFLECT_DEFINE(PoliceLights)
