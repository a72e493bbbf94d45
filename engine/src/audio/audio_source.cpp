// AudioSource: the play state machine (main clip, delayed start, pause, one-shots) advanced by the audio
// update, and PlayClipAtPoint.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "audio_system.h"
#include "engine/audio/audio.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
// Keeps a source's playback state as plain numbers that Advance moves forward, without needing a
// sound device. The main clip uses playing_, time_ and delay_, while each one-shot carries its own
// position; paused_ freezes both. Enabling registers the source with the audio update, which then
// calls Advance once per frame, and disabling stops it and takes it off again. Starting, stopping,
// seeking and changing the clip raise mainSerial_, which marks a break in the main clip's
// playback. This counter gives each one-shot a distinct id.
std::atomic<uint64_t> g_nextOneShotId{1};
constexpr float kMaxPitch = 3.0f;
}  // namespace

// Copies the settings and the clip pointer only. Play position, one-shots and the registered_ flag
// aren't taken over, so the copy has to register and start by itself.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      volume(other.volume),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      panStereo(other.panStereo),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      ignoreListenerPause(other.ignoreListenerPause),
      destroyWhenDone(other.destroyWhenDone),
      clip_(other.clip_) {}

void AudioSource::Awake() { InstallAudio(Engine::Current()); }

void AudioSource::OnEnable() {
    // Registration comes before Play, so a source that starts here is already in the list the
    // update advances.
    Register();
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Unregister();
}

// After OnDisable this does nothing, since registered_ is already false; it covers a source that
// is still registered.
void AudioSource::OnDestroy() { Unregister(); }

void AudioSource::Register() {
    if (registered_) return;
    AudioSystem::Ensure().AddSource(*this);
    registered_ = true;
}

void AudioSource::Unregister() {
    if (!registered_) return;
    registered_ = false;
    // Uses Find and not Ensure, so that tearing down a source doesn't install the audio update
    // again or need a living engine.
    if (AudioSystem* s = AudioSystem::Find()) s->RemoveSource(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves playback untouched. A different clip stops the main
    // playback and rewinds, while running one-shots go on.
    if (clip == clip_) return;
    if (playing_) {
        playing_ = false;
        paused_ = false;
        delay_ = 0.0f;
    }
    time_ = 0.0f;
    clip_ = std::move(clip);
    ++mainSerial_;
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delaySeconds) {
    GameObject* g = gameObject();
    if (!enabled() || !g || !g->activeInHierarchy()) {
        // The warning appears once per source, however often playback is tried.
        if (!warnedDisabled_)
            Debug::LogWarning("AudioSource on '{}': cannot play a disabled audio source",
                              g ? g->name() : "?");
        warnedDisabled_ = true;
        return;
    }
    if (paused_) {
        // Play on a paused source: the one-shots cut by the pause are dropped, and a paused main clip goes
        // on where it was.
        paused_ = false;
        oneShots_.clear();
        // With a delay, or with only one-shots paused, the code goes on and starts the main clip
        // from the beginning.
        if (playing_ && delaySeconds <= 0.0f) return;
    }
    if (!clip_) return;
    playing_ = true;
    time_ = 0.0f;
    delay_ = Mathf::Max(0.0f, delaySeconds);
    ++mainSerial_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
    oneShots_.clear();
    ++mainSerial_;
}

void AudioSource::Pause() {
    // An idle source can't be paused; otherwise a sound started later would be stuck until
    // UnPause.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("AudioSource on '{}': PlayOneShot was called with a null clip", name());
        return;
    }
    GameObject* g = gameObject();
    if (!enabled() || !g || !g->activeInHierarchy()) {
        if (!warnedDisabled_)
            Debug::LogWarning("AudioSource on '{}': cannot play a disabled audio source",
                              g ? g->name() : "?");
        warnedDisabled_ = true;
        return;
    }
    // An empty clip would be over at once, so it isn't queued.
    if (clip->length() <= 0.0f) return;
    oneShots_.push_back(OneShot{clip, Mathf::Max(0.0f, volumeScale), 0.0f, g_nextOneShotId++});
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    float len = clip_ ? clip_->length() : 0.0f;
    // NaN and infinity become 0, and other values are limited to the clip's length, which is 0
    // without a clip.
    time_ = Mathf::Clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, len);
    ++mainSerial_;
}

void AudioSource::Advance(float realSeconds, bool held) {
    if (held || paused_ || realSeconds <= 0.0f) return;
    // A negative pitch counts as 0, which holds the position still instead of playing backwards.
    const float rate = Mathf::Clamp(pitch, 0.0f, kMaxPitch);
    if (playing_) {
        float step = realSeconds * rate;
        // The delay runs in real seconds, whatever the pitch. The part of the frame left after it
        // counts as playback: with 0.1 s of delay, a 0.25 s frame and pitch 2, the step is 0.15 *
        // 2 = 0.3 s.
        if (delay_ > 0.0f) {
            if (realSeconds < delay_) {
                delay_ -= realSeconds;
                step = 0.0f;
            } else {
                step = (realSeconds - delay_) * rate;
                delay_ = 0.0f;
            }
        }
        const float len = clip_ ? clip_->length() : 0.0f;
        time_ += step;
        if (time_ >= len) {
            // The remainder carries the overshoot into the next round: 2.2 s in a 2 s clip
            // continues at 0.2 s, even if a frame spans several rounds. The length test keeps an
            // empty looping clip away from fmod with zero; it just stops.
            if (loop && len > 0.0f) {
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    // One-shots follow the source's current pitch too, but neither its delay nor its loop flag.
    for (OneShot& shot : oneShots_) shot.time += realSeconds * rate;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [](const OneShot& s) { return s.time >= s.clip->length(); }),
                    oneShots_.end());
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume) {
    if (!clip) {
        Debug::LogError("AudioSource.PlayClipAtPoint was called with a null clip");
        return nullptr;
    }
    GameObject* g = GameObject::Create("One-shot audio");
    g->transform()->SetPosition(position);
    auto* source = g->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->volume = volume;
    // Lets the audio update destroy the object after the sound ends. A source that hasn't been
    // enabled yet isn't in the update's list, so it can't be removed before it starts.
    source->destroyWhenDone = true;
    source->SetClip(clip);
    // Inside a construction batch the source wakes later: it starts then (playOnAwake).
    if (source->isActiveAndEnabled()) {
        source->Play();
    } else {
        source->playOnAwake = true;
    }
    return source;
}

REFLECT_DEFINE(AudioSource)

}  // namespace engine
