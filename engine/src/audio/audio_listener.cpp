// AudioListener: registration with the audio update and the global volume and pause.
#include "engine/audio/audio_listener.h"

#include "audio_system.h"

namespace engine {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

void AudioListener::OnEnable() { AudioSystem::Ensure().AddListener(*this); }

void AudioListener::OnDisable() {
    if (AudioSystem* s = AudioSystem::Find()) s->RemoveListener(*this);
}

AudioListener* AudioListener::active() {
    AudioSystem* s = AudioSystem::Find();
    return s ? s->listener() : nullptr;
}

float AudioListener::masterGain() {
    AudioSystem* s = AudioSystem::Find();
    return s ? s->masterGain() : volume;
}

REFLECT_DEFINE(AudioListener)

}  // namespace engine
