// AudioSystem: the audio update at the end of each frame. It advances every enabled source by the frame's
// real seconds, removes finished temporary sources, and hands the resulting state to the sound device.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioSource;
class AudioListener;
class OpenAlDevice;

class AudioSystem : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    const char* name() const override { return "Audio"; }
    FrameSlot slot() const override { return FrameSlot::Audio; }
    void EndFrame() override;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    bool deviceAvailable() const { return device_ != nullptr; }
    // Gain of every sound: AudioListener::volume times the "audio.volume" setting.
    float masterGain() const;

    // The current engine's audio update, or nullptr (no engine, or not installed).
    static AudioSystem* Find();
    // The current engine's audio update, installed on first use.
    static AudioSystem& Ensure();

private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::unique_ptr<OpenAlDevice> device_;
    float settingsVolume_ = 1.0f;
    int settingsRevision_ = -1;  // Settings::Revision() when the volume was read
    void ReadVolume();
};

}  // namespace engine
