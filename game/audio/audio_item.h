// AudioItem: a plain record describing one sound entry (a name, its clips and how often it may play).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"

struct AudioItem {
    std::string name;
    float volume = 1.0f;
    float MinTimeBetweenCall = 0.0f;  // seconds
    bool loop = false;
    std::vector<engine::AudioClipPtr> clip;
    float lastTimePlayed = 0.0f;  // seconds
};

REFLECT(AudioItem, FIELD(name), FIELD(volume), FIELD(MinTimeBetweenCall), FIELD(loop), FIELD(clip),
        FIELD(lastTimePlayed))
