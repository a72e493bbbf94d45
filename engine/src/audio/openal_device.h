// OpenAlDevice: the OpenAL Soft context that mirrors the sources' state as sound: one device buffer per clip,
// one voice per playing main clip and per one-shot, the listener's pose and the master gain. It never decides
// what plays; it follows the sources.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/types.h"

namespace engine {

class AudioClip;
class AudioSource;

class OpenAlDevice {
public:
    // Opens the default device and a context; nullptr (with one info line) when there is none.
    static std::unique_ptr<OpenAlDevice> Open();
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // Listener pose in engine axes (+Z forward), and the gain over everything.
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain);
    // Brings the voices of one source in line with its state; `held` is the listener pause.
    void SyncSource(const AudioSource& source, bool held);
    // Stops and frees the voices of a source that is going away.
    void ForgetSource(const AudioSource& source);
    // End of the frame's sync: frees buffers of clips nobody holds any more (now and then).
    void FinishFrame();
    // Frees the buffers of clips nobody holds any more, now; returns how many.
    int SweepBuffers();

    // The app went to the background: the whole device stops mixing (OpenAL Soft's ALC_SOFT_pause_device)
    // or, where the device lacks it, every playing voice is paused. Resume undoes it; the next sync plays
    // what the sources' state says.
    void Pause();
    void Resume();
    // "device" when the device itself is paused, "sources" when its voices are, "" when not paused.
    const char* pausedBy() const { return pausedBy_; }
    // Voices playing on the device now (a test can see that a pause silenced them).
    int playingVoiceCount() const;
    // Test aid: act as a device without the pause extension.
    static void SetPauseExtensionAllowed(bool allowed);

private:
    struct Voice {
        unsigned id = 0;          // OpenAL source name
        uint64_t clipId = 0;      // clip whose buffer is attached
        uint64_t playingKey = 0;  // serial (main) or one-shot id it was started for
        bool started = false;
    };
    struct Mirror {
        Voice main;
        std::unordered_map<uint64_t, Voice> oneShots;  // by one-shot id
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id = 0;
    };

    OpenAlDevice() = default;
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    bool AcquireVoice(Voice& voice);
    void ReleaseVoice(Voice& voice);
    // Starts, pauses, resumes or stops one voice to match; params are set every frame.
    void DriveVoice(Voice& voice, const std::shared_ptr<AudioClip>& clip, uint64_t key, float offsetSeconds,
                    bool loop, bool wantPlaying, bool wantHeld, float gain, float pitch,
                    const AudioSource& source);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::unordered_map<const AudioSource*, Mirror> mirrors_;
    std::unordered_map<uint64_t, Buffer> buffers_;  // by clip id
    std::vector<unsigned> freeVoices_;
    int voiceCount_ = 0;
    int frame_ = 0;
    const char* pausedBy_ = "";
    bool warnedVoices_ = false;
    bool warnedFormat_ = false;
};

}  // namespace engine
