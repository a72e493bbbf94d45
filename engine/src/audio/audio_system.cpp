// AudioSystem: the end-of-frame audio update and InstallAudio.
#include "audio_system.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/io/settings.h"
#include "engine/math/mathf.h"
#include "openal_device.h"

namespace engine {

namespace {
// Connects the sources' playback state to the sound device once per frame. Sources and listeners
// add and remove themselves as they are enabled and disabled; the lists hold plain pointers and
// own nothing, so a component must be removed before it dies. EndFrame advances the sources, then
// clears up finished temporary ones, then passes the result to the device. This flag is read only
// when an AudioSystem is constructed, so changing it later doesn't affect an existing one.
bool g_deviceAllowed = true;
}  // namespace

void SetAudioDeviceAllowed(bool allowed) { g_deviceAllowed = allowed; }

AudioSystem::AudioSystem() {
    ReadVolume();
    if (g_deviceAllowed) device_ = OpenAlDevice::Open();
    lifeListener_ = Application::lifeEvent() += [this](AppLifeEvent e) {
        if (e == AppLifeEvent::Background) SetHeldForBackground(true);
        if (e == AppLifeEvent::Foreground) SetHeldForBackground(false);
    };
    lowMemoryListener_ = Application::lowMemory() += [this](MemoryRelease& freed) {
        size_t bytes = 0;
        const int clips = AudioLibrary::ReleaseUnused(&bytes);
        if (device_) device_->SweepBuffers();  // the device copies of what was just let go
        freed.Add("unused sound clips", clips, bytes);
    };
    backgroundHold_ = Application::inBackground();
    if (backgroundHold_ && device_) device_->Pause();
}

AudioSystem::~AudioSystem() {
    Application::lifeEvent() -= lifeListener_;
    Application::lowMemory() -= lowMemoryListener_;
    // The global flags belong to the engine's run: the next engine starts unpaused at full volume.
    AudioListener::pause = false;
    AudioListener::volume = 1.0f;
}

AudioSystem* AudioSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSubsystem<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Ensure() {
    InstallAudio(Engine::Current());
    return *Find();
}

void AudioSystem::ReadVolume() {
    settingsVolume_ = Mathf::Clamp01(Settings::GetFloat("audio.volume", 1.0f));
    settingsRevision_ = Settings::Revision();
}

// Only the setting is capped at 1: a listener volume of 1.5 with a setting of 0.5 gives 0.75, and
// a negative volume gives silence.
float AudioSystem::masterGain() const { return Mathf::Max(0.0f, AudioListener::volume) * settingsVolume_; }

void AudioSystem::SetHeldForBackground(bool held) {
    if (held == backgroundHold_) return;
    backgroundHold_ = held;
    if (device_) {
        if (held)
            device_->Pause();
        else
            device_->Resume();
    }
    if (held)
        Debug::Log("Audio: held in the background ({})", backgroundHoldKind());
    else
        Debug::Log("Audio: back from the background");
}

const char* AudioSystem::backgroundHoldKind() const {
    if (!backgroundHold_) return "";
    return device_ ? device_->pausedBy() : "silent";
}

int AudioSystem::playingVoiceCount() const { return device_ ? device_->playingVoiceCount() : 0; }

void SetAudioDevicePauseExtensionAllowed(bool allowed) { OpenAlDevice::SetPauseExtensionAllowed(allowed); }

const char* AudioBackgroundHold() {
    AudioSystem* s = AudioSystem::Find();
    return s ? s->backgroundHoldKind() : "";
}

int AudioPlayingVoiceCount() {
    AudioSystem* s = AudioSystem::Find();
    return s ? s->playingVoiceCount() : 0;
}

void AudioSystem::AddSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    // Overwriting the entry with the last one avoids shifting the rest; the order of sources
    // carries no meaning here. The device is told as well, so that it can let go of the source.
    sources_.pop_back();
    if (device_) device_->ForgetSource(source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    // This removal keeps the order, because listener() returns the front entry: with A, B and C
    // enabled, removing A makes B active.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void AudioSystem::EndFrame() {
    // A volume the player changed in the settings is heard at once (one integer compare a frame otherwise).
    if (Settings::Revision() != settingsRevision_) ReadVolume();
    // A hold whose event this update missed (listeners dropped by Application::Reset) still starts here.
    if (Application::inBackground() != backgroundHold_) SetHeldForBackground(!backgroundHold_);
    // 1. Advance every enabled source on real time (sound keeps running while the game is paused); in the
    //    background nothing moves, the menu's sounds neither.
    const float dt = Time::unscaledDeltaTime();
    const bool listenerPause = AudioListener::pause;
    const bool background = backgroundHold_;
    for (AudioSource* s : sources_) {
        bool held = background || (listenerPause && !s->ignoreListenerPause);
        s->Advance(dt, held);
    }
    // 2. Temporary sources of PlayClipAtPoint remove their object once they are silent.
    for (AudioSource* s : sources_) {
        GameObject* g = s->gameObject();
        if (s->destroyWhenDone && !s->isPlaying() && !s->isPaused() && g && !g->destroyRequested())
            Destroy(g);
    }
    // 3. Mirror the state on the device.
    if (!device_) return;
    if (AudioListener* l = listener()) {
        Transform* t = l->transform();
        device_->SetListener(t->position(), t->forward(), t->up(), masterGain());
    } else {
        device_->SetListener(kVec3Zero, kVec3Forward, kVec3Up, masterGain());
    }
    for (AudioSource* s : sources_)
        device_->SyncSource(*s, background || (listenerPause && !s->ignoreListenerPause));
    device_->FinishFrame();
}

void InstallAudio(Engine& engine) {
    // Makes repeated calls harmless, which Ensure relies on.
    if (engine.GetSubsystem<AudioSystem>()) return;
    engine.AddSubsystem(std::make_unique<AudioSystem>());
}

bool AudioDeviceAvailable() {
    // Only asks, without installing: the answer is false until the audio update exists and has
    // opened a device.
    AudioSystem* s = AudioSystem::Find();
    return s && s->deviceAvailable();
}

}  // namespace engine
