// AudioClip: construction, silent placeholders and Ogg Vorbis decoding (stb_vorbis from libstb).
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/debug.h"

#define STB_VORBIS_HEADER_ONLY  // the decoder itself is compiled into libstb
#include <stb_vorbis.h>

namespace engine {

namespace {
// Builds AudioClip objects from raw 16-bit samples, from silence or from Ogg Vorbis data. Both
// loaders check the decoder's result and hand its buffer to FromDecoded, which copies and frees it
// and goes through Create, as CreateSilent does. Create ends in the constructor, which settles
// frame count and length. A loader that fails logs an error and returns nullptr, so callers must
// test the result. This counter gives each constructed clip its own id, even across threads.
std::atomic<uint64_t> g_nextClipId{1};

// Takes the decoder's malloc'ed buffer into a clip, averaging the channels when asked.
std::shared_ptr<AudioClip> FromDecoded(std::string name, int frames, int channels, int rate, short* output,
                                       bool downmixToMono) {
    // The decoder's samples are interleaved, so frame f starts at f * channels. A stereo frame of
    // 1000 and -401 sums to 599 and becomes 299, as integer division drops the fraction. The sum
    // is kept in int because two loud samples can exceed the 16-bit range before the division.
    std::vector<int16_t> samples;
    if (downmixToMono && channels > 1) {
        samples.resize(static_cast<size_t>(frames));
        for (int f = 0; f < frames; ++f) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += output[static_cast<size_t>(f) * channels + c];
            samples[static_cast<size_t>(f)] = static_cast<int16_t>(sum / channels);
        }
        channels = 1;
    } else {
        samples.assign(output, output + static_cast<size_t>(frames) * channels);
    }
    // Both branches have copied the samples by now. The buffer came from malloc, so it must go
    // back through free and not delete.
    std::free(output);
    return AudioClip::Create(std::move(name), rate, channels, std::move(samples));
}
}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), id_(g_nextClipId++) {
    // A clip with an invalid rate or channel count still gets its name and id, but keeps the
    // default values of its other fields. Returning here also avoids dividing by zero below.
    if (frequency < 1 || channels < 1) return;
    frequency_ = frequency;
    channels_ = channels;
    // A frame is one sample per channel: 7 samples in stereo give 3 frames, and the resize below
    // keeps 6 samples.
    frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    samples.resize(static_cast<size_t>(frames_) * channels);  // drop a trailing partial frame
    data_ = std::move(samples);
    length_ = static_cast<float>(static_cast<double>(frames_) / frequency_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             std::vector<int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds, int frequency) {
    if (frequency < 1) frequency = 22050;
    // Adding 0.5 rounds to the nearest frame: 0.7f at 22050 Hz comes to just under 15435, which
    // plain truncation would turn into 15434. Zero, negative and NaN durations fail the comparison
    // and give no frames.
    size_t frames = seconds > 0 ? static_cast<size_t>(static_cast<double>(seconds) * frequency + 0.5) : 0;
    return Create(std::move(name), frequency, 1, std::vector<int16_t>(frames, 0));
}

std::shared_ptr<AudioClip> AudioClip::LoadVorbis(const std::filesystem::path& file, std::string name,
                                                 bool downmixToMono) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("AudioClip: cannot open sound file '{}'", file.string());
        return nullptr;
    }
    // The stream buffer iterators read raw bytes without skipping whitespace. The extra
    // parentheses keep the line from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (name.empty()) name = file.stem().string();
    if (bytes.empty()) {
        Debug::LogError("AudioClip: sound file '{}' is empty", file.string());
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // A buffer may exist even when another value is unusable, so this path frees it; free accepts
    // the null pointer left by a failed decode.
    if (frames <= 0 || !output || channels < 1 || rate < 1) {
        std::free(output);
        Debug::LogError("AudioClip: '{}' is not a readable Ogg Vorbis file", file.string());
        return nullptr;
    }
    return FromDecoded(std::move(name), frames, channels, rate, output, downmixToMono);
}

std::shared_ptr<AudioClip> AudioClip::LoadVorbisFromMemory(const std::vector<uint8_t>& bytes,
                                                           std::string name, bool downmixToMono) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    // Empty input skips the decoder and takes the same error path as a failed decode, with output
    // still null.
    int frames = bytes.empty() ? -1
                               : stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                          &channels, &rate, &output);
    if (frames <= 0 || !output || channels < 1 || rate < 1) {
        std::free(output);
        Debug::LogError("AudioClip: the data of '{}' is not readable Ogg Vorbis", name);
        return nullptr;
    }
    return FromDecoded(std::move(name), frames, channels, rate, output, downmixToMono);
}

REFLECT_DEFINE(AudioClip)

}  // namespace engine
