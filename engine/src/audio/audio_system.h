// AudioSystem: the audio update at the end of each frame. It advances every enabled source by the frame's
// real seconds, removes finished temporary sources, and hands the resulting state to the sound device.
// While the app is in the background every source is held where it is and the device is paused; on a
// low-memory warning the clips nobody plays are forgotten, with their device buffers.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"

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

    // Held for the background: at once when the app's life event says so (the phone may stop the game's
    // thread right after), and at the latest at the next audio update. Sources keep their own state: one
    // the pause panel paused is still paused when the hold ends.
    void SetHeldForBackground(bool held);
    bool heldForBackground() const { return backgroundHold_; }
    // "device", "sources" (device without the pause extension), "silent" (no device) or "" (not held).
    const char* backgroundHoldKind() const;
    int playingVoiceCount() const;  // 0 without a device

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
    bool backgroundHold_ = false;
    EventHandle lifeListener_;
    EventHandle lowMemoryListener_;
    void ReadVolume();
};

}  // namespace engine
