// The delayed sound of a shown panel.
#include "game/audio/play_delayed_sound_on_show.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

// Caches the object's audio source, then on each enable waits out waitTime in unscaled time and
// plays it.
void PlayDelayedSoundOnShow::Awake() { src = GetComponent<engine::AudioSource>(); }

void PlayDelayedSoundOnShow::OnEnable() { StartRoutine(PlayAfterDelay()); }

engine::Routine PlayDelayedSoundOnShow::PlayAfterDelay() {
    float waited = 0.0f;
    // With waitTime 0.3 and frames of 0.125 s the sum runs 0.125, 0.25, 0.375, so the sound starts
    // after the third frame. A waitTime of 0 skips the loop and plays at once.
    while (waited < waitTime) {
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    if (src) src->Play();
}

REFLECT_DEFINE(PlayDelayedSoundOnShow)
