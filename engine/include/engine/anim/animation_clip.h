// AnimationClip: a named clip of the legacy player: a length, a wrap mode, keyframed transform channels
// (local position, rotation, scale of the object or of a child found by path) sampled with linear
// interpolation, and animation events at times in seconds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

class Transform;

// What happens at the end of a clip. Default: the clip's own mode (Once when that is Default too).
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
REFLECT_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever)

class AnimationClip {
public:
    template <class V>
    struct Key {
        float time = 0.0f;  // seconds
        V value{};
    };
    // The keyframes of one transform: `path` is "" for the animated object itself, else a child path
    // ("Turret/Barrel"). An empty channel leaves that part of the transform alone.
    struct Track {
        std::string path;
        std::vector<Key<Vector3>> position;     // local position
        std::vector<Key<Quaternion>> rotation;  // local rotation
        std::vector<Key<Vector3>> scale;        // local scale
    };
    struct Event {
        float time = 0.0f;  // seconds
        std::string function;
        std::vector<Value> args;
    };

    explicit AnimationClip(std::string name, float length = 1.0f, WrapMode wrapMode = WrapMode::Default);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 1.0f,
                                                 WrapMode wrapMode = WrapMode::Default);

    std::string name;
    WrapMode wrapMode = WrapMode::Default;
    float length() const { return length_; }  // seconds; grows to the last key added
    void SetLength(float seconds);

    // Keys are kept sorted by time; a key at an existing time replaces it.
    AnimationClip& AddPositionKey(const std::string& path, float time, const Vector3& localPosition);
    AnimationClip& AddRotationKey(const std::string& path, float time, const Quaternion& localRotation);
    AnimationClip& AddEulerKey(const std::string& path, float time, const Vector3& localDegrees);
    AnimationClip& AddScaleKey(const std::string& path, float time, const Vector3& localScale);
    AnimationClip& AddEvent(float time, const std::string& function, std::vector<Value> args = {});

    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }

    // Channel values at `time` (seconds, clamped to the keys): linear between keys, slerp for rotations.
    // False when the track has no key on that channel.
    static bool SamplePosition(const Track& track, float time, Vector3& out);
    static bool SampleRotation(const Track& track, float time, Quaternion& out);
    static bool SampleScale(const Track& track, float time, Vector3& out);

private:
    Track& TrackFor(const std::string& path);
    float length_ = 1.0f;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
