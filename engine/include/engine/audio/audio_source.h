// AudioSource: a component that plays one clip (play, pause, stop, loop, delayed start) plus any number of
// overlapping one-shots, at a volume and pitch, in 2D or at its object's position in 3D.
//
// The source's own state (playing, paused, position in the clip, one-shots) is the only truth: it advances
// once per frame in the audio update by the frame's real (unscaled) seconds times `pitch`, with or without a
// sound device, and the device only mirrors it. So `isPlaying` and `time` read the same headless as with
// sound, and a clip of 2 s at pitch 2 is over after 1 s.
//
// Time scale: like the usual engine, sources keep playing while the game is paused with timeScale 0 (sound
// runs on real time). Pause them explicitly, or set AudioListener::pause to hold every source at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy (Instantiate) has the same set-up and clip, and starts stopped.
    AudioSource(const AudioSource& other);

    // ---- scene set-up (read every frame by the audio update)
    bool loop = false;           // the main clip starts again at its end
    float volume = 1.0f;         // 0..1 gain of this source
    float pitch = 1.0f;          // playback speed and pitch, 0..3 (2 = an octave up, twice as fast)
    float spatialBlend = 0.0f;   // 0 = 2D (no position), 1 = 3D at the object's position; >= 0.5 counts as 3D
    float panStereo = 0.0f;      // -1 left .. 1 right, for 2D sources
    float minDistance = 1.0f;    // metres: full volume up to here (3D)
    float maxDistance = 500.0f;  // metres: no further attenuation beyond here (3D)
    bool mute = false;           // silent, but the state keeps advancing
    bool playOnAwake = true;     // Play() each time the source becomes enabled (when it has a clip)
    bool ignoreListenerPause = false;  // keeps playing while AudioListener::pause is set (menu sounds)

    // The main clip. Setting a different clip stops the source (as replacing the record on a turntable).
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);

    // Starts the main clip from the beginning; on a paused source it resumes the main clip where it was
    // (one-shots cut by the pause are dropped). Without a clip it does nothing. On a disabled source it
    // logs one warning and does nothing.
    void Play();
    // Starts the main clip after `delaySeconds` of real time (isPlaying is true while waiting).
    void PlayDelayed(float delaySeconds);
    // Stops the main clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds the main clip and the one-shots where they are; isPlaying turns false until UnPause (or Play).
    void Pause();
    // Continues what Pause held, one-shots included.
    void UnPause();
    // Plays `clip` once over whatever else plays, at volume * volumeScale; the main clip, its time and its
    // state are untouched. A null clip logs one error.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // True while the main clip plays (or waits for its delayed start) or a one-shot plays, and not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip (0 when stopped); SetTime seeks, clamped to the clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // Plays `clip` once at `position` from a temporary object named "One-shot audio" (3D, at `volume`); the
    // object removes itself when the clip ends. Returns its source (nullptr for a null clip, which logs one
    // error).
    static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position,
                                        float volume = 1.0f);

    // ---- lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- used by the audio update (engine internals)
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
        uint64_t id = 0;  // unique per one-shot, for the device mirror
    };
    // Advances the state by `realSeconds`; `held` (listener pause) keeps everything where it is.
    void Advance(float realSeconds, bool held);
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // True while the main clip is started (playing, waiting for its delay, or paused).
    bool mainActive() const { return playing_; }
    float delayRemaining() const { return delay_; }
    // Changes whenever the main clip restarts, seeks or resumes, so the mirror re-syncs its voice.
    uint32_t mainSerial() const { return mainSerial_; }
    // The temporary object of PlayClipAtPoint: destroy the object once nothing plays.
    bool destroyWhenDone = false;

private:
    void Register();
    void Unregister();

    AudioClipPtr clip_;
    bool playing_ = false;  // main clip started (may be paused or delayed)
    bool paused_ = false;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    uint32_t mainSerial_ = 0;
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
    bool warnedDisabled_ = false;
};

REFLECT_OUT_OF_LINE(AudioSource, FIELD(loop), FIELD(volume), FIELD(pitch), FIELD(spatialBlend),
                    FIELD(panStereo), FIELD(minDistance), FIELD(maxDistance), FIELD(mute), FIELD(playOnAwake),
                    FIELD(ignoreListenerPause), PROP_RO(clip, [](Self& s) { return s.clip().get(); }),
                    PROP_RO(isPlaying, [](Self& s) { return s.isPlaying(); }),
                    PROP_RO(isPaused, [](Self& s) { return s.isPaused(); }),
                    PROP(
                        time, [](Self& s) { return s.time(); }, [](Self& s, float v) { s.SetTime(v); }),
                    OP(Play), OP(PlayDelayed), OP(Stop), OP(Pause), OP(UnPause))

}  // namespace engine
