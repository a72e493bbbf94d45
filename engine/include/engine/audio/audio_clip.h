// AudioClip: a decoded sound held in memory as 16-bit PCM (interleaved when it has several channels), with
// its name, sample rate and length. Clips are shared (std::shared_ptr) between the sources that play them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

class AudioClip {
public:
    // `samples` holds frames * channels values, interleaved. A frequency below 1 or channels below 1 give an
    // empty clip of length 0.
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<int16_t> samples);
    // A clip of silence lasting `seconds` (placeholders and tests).
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float seconds, int frequency = 22050);
    // Decodes an Ogg Vorbis file (.ogg, .oga). `name` empty: the file's stem. With downmixToMono every frame
    // becomes the average of its channels (OpenAL positions only mono sounds in 3D). A missing or damaged
    // file logs one error line naming it and returns nullptr.
    static std::shared_ptr<AudioClip> LoadVorbis(const std::filesystem::path& file, std::string name = {},
                                                 bool downmixToMono = false);
    // The same from bytes in memory; `name` names the clip and the data in an error line.
    static std::shared_ptr<AudioClip> LoadVorbisFromMemory(const std::vector<uint8_t>& bytes,
                                                           std::string name, bool downmixToMono = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }      // seconds
    int frequency() const { return frequency_; }  // samples per second and channel, e.g. 22050 or 44100
    int channels() const { return channels_; }    // 1 mono, 2 stereo
    int samples() const { return frames_; }       // frames (samples per channel)
    const std::vector<int16_t>& data() const { return data_; }
    // A process-wide unique number, so device buffers can be cached per clip.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    int frames_ = 0;
    float length_ = 0.0f;
    std::vector<int16_t> data_;
    uint64_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

REFLECT_OUT_OF_LINE(AudioClip, PROP_RO(name, [](Self& c) { return c.name(); }),
                    PROP_RO(length, [](Self& c) { return c.length(); }),
                    PROP_RO(frequency, [](Self& c) { return c.frequency(); }),
                    PROP_RO(channels, [](Self& c) { return c.channels(); }),
                    PROP_RO(samples, [](Self& c) { return c.samples(); }))

}  // namespace engine
