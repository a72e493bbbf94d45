// AudioListener: the ears of the scene (usually on the main camera). Its object's position and orientation
// place 3D sounds; the static volume and pause apply to every source.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master gain 0..1 over every source (multiplied by the "audio.volume" setting, default 1).
    static float volume;
    // Holds every source where it is (except those with ignoreListenerPause) until cleared: the pause menu.
    static bool pause;

    void OnEnable() override;
    void OnDisable() override;

    // The listener the audio update follows: the first enabled one (nullptr when none).
    static AudioListener* active();
    // The gain every source is heard through now: `volume` times the player's "audio.volume" setting as the
    // last audio update read it.
    static float masterGain();
};

REFLECT_OUT_OF_LINE(AudioListener, STATIC_FIELD(volume), STATIC_FIELD(pause))

}  // namespace engine
