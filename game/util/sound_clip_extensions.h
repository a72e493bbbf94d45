// SoundClipExtensions: one-shot sounds played from a temporary object that removes itself after the clip.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/types.h"

namespace UbexTechnologyLibrary::Extensions {

class SoundClipExtensions {
public:
    // PlayClipAtPoint at the world origin with volume 1, pitch 1, pan 0.
    static engine::AudioSource* Play(const engine::AudioClipPtr& audioClip);
    // Plays audioClip once from a new object "One-shot audio" at `position` (a 2D source with the given
    // volume, pitch and stereo pan) and destroys the object after the clip's length. The time scale is 1
    // while the object is made and restored after. A null clip logs one error and gives nullptr.
    static engine::AudioSource* PlayClipAtPoint(const engine::AudioClipPtr& audioClip,
                                                const engine::Vector3& position, float volume = 1.0f,
                                                float pitch = 1.0f, float pan = 0.0f);
};

}  // namespace UbexTechnologyLibrary::Extensions
