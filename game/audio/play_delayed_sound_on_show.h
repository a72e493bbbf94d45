// PlayDelayedSoundOnShow: plays its object's own sound a short real-time delay after the object is shown
// (UI panels), so the sound also comes while the game is paused.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

class PlayDelayedSoundOnShow : public engine::Component {
public:
    engine::Ref<engine::AudioSource> src;  // the object's own audio source, taken at creation
    float waitTime = 0.3f;                 // real seconds after the object is shown

    void Awake() override;
    // Each show starts a wait counting unscaled frame time, then plays src.
    void OnEnable() override;

private:
    engine::Routine PlayAfterDelay();
};

REFLECT_OUT_OF_LINE(PlayDelayedSoundOnShow, FIELD(src), FIELD(waitTime))
