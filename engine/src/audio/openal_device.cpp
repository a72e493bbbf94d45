// OpenAlDevice: mirrors source state on OpenAL Soft. Engine axes (+Z forward, left-handed) become OpenAL's
// (-Z forward, right-handed) by negating z, which keeps left and right where they are.
#include "openal_device.h"

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
// Counts every source name ever generated, in use or free, because recycled voices go back to a
// pool instead of being deleted.
constexpr int kMaxVoices = 192;          // OpenAL Soft offers 256 by default; keep some headroom
constexpr int kBufferSweepFrames = 300;  // how often buffers of released clips are freed

// Serves positions and directions alike: (1, 2, 3) becomes (1, 2, -3), and applying it twice gives
// the input back.
Vector3 ToAl(const Vector3& v) { return Vector3(v.x, v.y, -v.z); }

// Shared by all devices in the process and read only when Pause runs, so changing it does not
// affect a pause already in effect.
bool g_pauseExtensionAllowed = true;
}  // namespace

void OpenAlDevice::SetPauseExtensionAllowed(bool allowed) { g_pauseExtensionAllowed = allowed; }

// Each failure undoes what was opened before it, context first and then device. Once both handles
// are stored in the object, its destructor is what closes them.
std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Debug::Log("Audio: no sound device could be opened; sounds run silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Debug::Log("Audio: the sound device gave no context; sounds run silently");
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    d->device_ = device;
    d->context_ = context;
    // With the rolloff of 1 set for positional voices, gain is reference distance over distance:
    // reference 2 heard from 8 gives 0.25. It stops falling beyond the maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    return d;
}

// The order matters. Releasing the voices detaches their buffers and puts every source name in the
// free list; then sources, buffers, context and device go, since the al* deletes need a current
// context.
OpenAlDevice::~OpenAlDevice() {
    for (auto& [source, mirror] : mirrors_) {
        ReleaseVoice(mirror.main);
        for (auto& [id, voice] : mirror.oneShots) ReleaseVoice(voice);
    }
    if (!freeVoices_.empty()) alDeleteSources(static_cast<ALsizei>(freeVoices_.size()), freeVoices_.data());
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up,
                               float gain) {
    Vector3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    float orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

// Returns the cached buffer, or uploads the clip's samples on first use. 0 means the clip cannot
// be played: it is empty, has more than two channels, or the upload failed. Failures are not
// cached, so a later call tries again.
unsigned OpenAlDevice::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.id;
    if (clip->channels() > 2 || clip->samples() == 0) {
        if (!warnedFormat_ && clip->channels() > 2)
            Debug::LogWarning("Audio: clip '{}' has {} channels; only mono and stereo are played",
                              clip->name(), clip->channels());
        warnedFormat_ = warnedFormat_ || clip->channels() > 2;
        return 0;
    }
    ALuint id = 0;
    // OpenAL keeps an error until it is read, so an old one is cleared here; otherwise the check
    // below could blame this upload for it.
    alGetError();
    alGenBuffers(1, &id);
    ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(id, format, clip->data().data(), static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        alGetError();
        return 0;
    }
    // The entry holds only a weak pointer, so the cache does not keep a clip alive; SweepBuffers
    // uses its expiry to free the buffer.
    buffers_[clip->id()] = Buffer{clip, id};
    return id;
}

// Gives the voice a source name, preferring a released one over generating another. On false the
// voice keeps id 0, and the next sync asks again.
bool OpenAlDevice::AcquireVoice(Voice& voice) {
    if (voice.id) return true;
    if (!freeVoices_.empty()) {
        voice.id = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        if (voiceCount_ >= kMaxVoices) {
            if (!warnedVoices_)
                Debug::LogWarning("Audio: more than {} voices at once; extra sounds are not heard",
                                  kMaxVoices);
            warnedVoices_ = true;
            return false;
        }
        ALuint id = 0;
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) return false;
        ++voiceCount_;
        voice.id = id;
    }
    // Forgetting what was played before makes DriveVoice treat the voice as new and attach a
    // buffer.
    voice.started = false;
    voice.clipId = 0;
    voice.playingKey = 0;
    return true;
}

void OpenAlDevice::ReleaseVoice(Voice& voice) {
    if (!voice.id) return;
    alSourceStop(voice.id);
    // OpenAL refuses to delete a buffer that is still attached to a source, so detaching here is
    // what lets SweepBuffers free it later.
    alSourcei(voice.id, AL_BUFFER, 0);
    freeVoices_.push_back(voice.id);
    voice = Voice{};
}

// Called once per sync for each main clip and one-shot. The offset is used only when the voice
// restarts; after that OpenAL advances by itself, and a changed offset with the same key and clip
// does not move it.
void OpenAlDevice::DriveVoice(Voice& voice, const std::shared_ptr<AudioClip>& clip, uint64_t key,
                              float offsetSeconds, bool loop, bool wantPlaying, bool wantHeld, float gain,
                              float pitch, const AudioSource& source) {
    if (!wantPlaying || !clip) {
        ReleaseVoice(voice);
        return;
    }
    if (!AcquireVoice(voice)) return;
    ALuint id = voice.id;

    // Parameters follow the source every frame.
    alSourcef(id, AL_GAIN, Mathf::Clamp(gain, 0.0f, 1.0f));
    alSourcef(id, AL_PITCH, Mathf::Clamp(pitch, 0.01f, 3.0f));
    alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // There is no mixing of the two modes: a blend of 0.4 is fully 2D and 0.5 is fully positional.
    // Recycled voices may come from the other mode, so both branches set relative mode, position
    // and rolloff.
    if (source.spatialBlend >= 0.5f) {
        Vector3 p = ToAl(source.transform()->position());
        alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(id, AL_POSITION, p.x, p.y, p.z);
        alSourcef(id, AL_REFERENCE_DISTANCE, std::max(0.01f, source.minDistance));
        alSourcef(id, AL_MAX_DISTANCE, std::max(source.minDistance, source.maxDistance));
        alSourcef(id, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // 2D: relative to the listener, panned on a half circle in front of it.
        float pan = Mathf::Clamp(source.panStereo, -1.0f, 1.0f);
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        // Keeps the point at distance 1 from the listener: pan 0.6 gives z = -0.8, and pan 1 gives
        // z = 0, directly to the right.
        alSource3f(id, AL_POSITION, pan, 0.0f, -Mathf::Sqrt(1.0f - pan * pan));
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    }

    // The key separates two plays of the same clip, which the clip id alone could not.
    bool restart = !voice.started || voice.playingKey != key || voice.clipId != clip->id();
    if (restart) {
        ALuint buffer = BufferFor(clip);
        if (!buffer) return;
        // OpenAL rejects a buffer change on a playing or paused source, so the voice is stopped
        // first.
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(id, AL_SEC_OFFSET, Mathf::Clamp(offsetSeconds, 0.0f, clip->length()));
        voice.clipId = clip->id();
        voice.playingKey = key;
        voice.started = true;
        if (!wantHeld && pitch > 0.0f) alSourcePlay(id);
        alGetError();
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    // A pitch of zero or less counts as a hold, because AL_PITCH was clamped to 0.01 above and the
    // sound would otherwise creep on.
    bool hold = wantHeld || pitch <= 0.0f;
    if (hold && state == AL_PLAYING) {
        alSourcePause(id);
    } else if (!hold && (state == AL_PAUSED || state == AL_INITIAL)) {
        alSourcePlay(id);
    }
    // A voice that ran out on its own while the state still plays is left alone: the state ends it soon.
}

// Mirrors are keyed by the source's address, so ForgetSource has to run before a source dies;
// otherwise a new source at the same address would inherit its voices.
void OpenAlDevice::SyncSource(const AudioSource& source, bool held) {
    Mirror& m = mirrors_[&source];
    // Mute only zeroes the gain, so the voice keeps advancing and is at the right place when
    // unmuted.
    float baseGain = source.mute ? 0.0f : source.volume;
    bool mainWanted = source.mainActive() && source.delayRemaining() <= 0.0f && source.clip();
    // The added 1 turns serial 0 into key 1, keeping it apart from the 0 of an unused voice.
    DriveVoice(m.main, source.clip(), static_cast<uint64_t>(source.mainSerial()) + 1, source.time(),
               source.loop, mainWanted, held || source.isPaused(), baseGain, source.pitch, source);

    // One-shots: start new ones, drop those that ended.
    for (auto it = m.oneShots.begin(); it != m.oneShots.end();) {
        bool alive = std::any_of(source.oneShots().begin(), source.oneShots().end(),
                                 [&](const AudioSource::OneShot& s) { return s.id == it->first; });
        if (alive) {
            ++it;
        } else {
            ReleaseVoice(it->second);
            it = m.oneShots.erase(it);
        }
    }
    // Runs after the cleanup above so that voices freed by ended one-shots can be reused in the
    // same sync.
    for (const AudioSource::OneShot& shot : source.oneShots()) {
        Voice& v = m.oneShots[shot.id];
        // Being in the source's list is what makes a one-shot wanted, hence the constant true. Its
        // gain multiplies: volume 0.5 with scale 0.5 gives 0.25.
        DriveVoice(v, shot.clip, shot.id, shot.time, false, true, held || source.isPaused(),
                   baseGain * shot.volumeScale, source.pitch, source);
    }
}

void OpenAlDevice::ForgetSource(const AudioSource& source) {
    auto it = mirrors_.find(&source);
    if (it == mirrors_.end()) return;
    ReleaseVoice(it->second.main);
    for (auto& [id, voice] : it->second.oneShots) ReleaseVoice(voice);
    mirrors_.erase(it);
}

// Tries the device-wide pause first and falls back to pausing voices if the extension, its
// function or the call itself fails. A second call while paused does nothing.
void OpenAlDevice::Pause() {
    if (*pausedBy_) return;
    auto* device = static_cast<ALCdevice*>(device_);
    if (g_pauseExtensionAllowed && alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        if (pause) {
            // Clears any older device error so that the check after the call reflects this pause
            // alone.
            alcGetError(device);
            pause(device);
            if (alcGetError(device) == ALC_NO_ERROR) {
                pausedBy_ = "device";
                return;
            }
        }
    }
    // No pause for the whole device: hold each voice that plays (the sync keeps them held meanwhile).
    auto hold = [](const Voice& v) {
        if (!v.id) return;
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(v.id);
    };
    for (auto& [source, mirror] : mirrors_) {
        hold(mirror.main);
        for (auto& [id, voice] : mirror.oneShots) hold(voice);
    }
    alGetError();
    pausedBy_ = "sources";
}

// Undoes only the kind of pause recorded in pausedBy_. After a "sources" pause nothing is played
// here; DriveVoice restarts the paused voices.
void OpenAlDevice::Resume() {
    if (std::string_view(pausedBy_) == "device") {
        auto* device = static_cast<ALCdevice*>(device_);
        if (auto resume =
                reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT")))
            resume(device);
        alcGetError(device);
    }
    // Paused voices start again at the next sync, those the game still holds excepted.
    pausedBy_ = "";
}

// Asks OpenAL for each voice's state instead of using `started`, which stays true for voices that
// are paused or have run out.
int OpenAlDevice::playingVoiceCount() const {
    int n = 0;
    auto count = [&n](const Voice& v) {
        if (!v.id) return;
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING;
    };
    for (const auto& [source, mirror] : mirrors_) {
        count(mirror.main);
        for (const auto& [id, voice] : mirror.oneShots) count(voice);
    }
    return n;
}

void OpenAlDevice::FinishFrame() {
    // The counter is raised before the test, so the first sweep comes on call 300, about every
    // five seconds at 60 frames per second.
    if (++frame_ % kBufferSweepFrames == 0) SweepBuffers();
}

int OpenAlDevice::SweepBuffers() {
    int freed = 0;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alGetError();
            alDeleteBuffers(1, &it->second.id);
            // A failed delete, such as for a buffer still attached to a voice, keeps its entry so
            // that a later sweep can retry.
            if (alGetError() == AL_NO_ERROR) {
                it = buffers_.erase(it);
                ++freed;
                continue;
            }
        }
        ++it;
    }
    return freed;
}

}  // namespace engine
