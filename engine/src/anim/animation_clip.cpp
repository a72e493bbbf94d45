// AnimationClip: keyframe storage and linear sampling of the transform channels.
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/math/quaternion.h"

namespace engine {

namespace {

// Keeps keys sorted with no two at the same time, which the binary search in Bracket relies on. A
// key at exactly an existing time replaces its value.
template <class V>
void InsertKey(std::vector<AnimationClip::Key<V>>& keys, float time, const V& value) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const AnimationClip::Key<V>& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time) {
        it->value = value;
    } else {
        keys.insert(it, AnimationClip::Key<V>{time, value});
    }
}

// The two keys around `time` and the fraction between them.
template <class V>
bool Bracket(const std::vector<AnimationClip::Key<V>>& keys, float time, size_t& a, size_t& b, float& f) {
    // Times outside the keys hold the first or last key, with a equal to b and f at 0.
    if (keys.empty()) return false;
    if (time <= keys.front().time) {
        a = b = 0;
        f = 0.0f;
        return true;
    }
    if (time >= keys.back().time) {
        a = b = keys.size() - 1;
        f = 0.0f;
        return true;
    }
    // The time is now strictly between the first and last key, so the result is neither begin nor
    // end and b - 1 is valid. With keys at 0, 1 and 3 and time 2, a is 1, b is 2 and f is (2 - 1)
    // / 2 = 0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationClip::Key<V>& k) { return t < k.time; });
    b = static_cast<size_t>(it - keys.begin());
    a = b - 1;
    float span = keys[b].time - keys[a].time;
    f = span > 0.0f ? (time - keys[a].time) / span : 0.0f;
    return true;
}

// Returns false and leaves out untouched when the channel has no keys, which lets the caller skip
// that channel's weight.
template <class V>
bool SampleLinear(const std::vector<AnimationClip::Key<V>>& keys, float time, V& out) {
    size_t a, b;
    float f;
    if (!Bracket(keys, time, a, b, f)) return false;
    out = keys[a].value + (keys[b].value - keys[a].value) * f;
    return true;
}

}  // namespace

AnimationClip::AnimationClip(std::string clipName, float length, WrapMode mode)
    : name(std::move(clipName)), wrapMode(mode), length_(std::max(0.0f, length)) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string clipName, float length, WrapMode mode) {
    return std::make_shared<AnimationClip>(std::move(clipName), length, mode);
}

// Keys past a shorter length are kept, and adding a key later can raise the length again.
void AnimationClip::SetLength(float seconds) { length_ = std::max(0.0f, seconds); }

// Finds the track or appends an empty one. Use the reference before the next call, as appending
// may move the tracks.
AnimationClip::Track& AnimationClip::TrackFor(const std::string& path) {
    for (Track& t : tracks_)
        if (t.path == path) return t;
    tracks_.push_back(Track{path, {}, {}, {}});
    return tracks_.back();
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time, const Vector3& p) {
    InsertKey(TrackFor(path).position, time, p);
    // A key beyond the end lengthens the clip; one inside it leaves the length alone.
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time, const Quaternion& q) {
    // Stored at unit length, as Slerp expects.
    InsertKey(TrackFor(path).rotation, time, Normalize(q));
    length_ = std::max(length_, time);
    return *this;
}

// Only the resulting orientation is stored, so full turns are lost: 360 degrees about an axis ends
// up the same as 0. A full spin needs keys in between.
AnimationClip& AnimationClip::AddEulerKey(const std::string& path, float time, const Vector3& degrees) {
    return AddRotationKey(path, time, Euler(degrees));
}

AnimationClip& AnimationClip::AddScaleKey(const std::string& path, float time, const Vector3& s) {
    InsertKey(TrackFor(path).scale, time, s);
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, const std::string& function, std::vector<Value> args) {
    Event e{time, function, std::move(args)};
    // Events stay sorted by time, and those at equal times keep the order they were added in,
    // which is also the order they fire in. Unlike keys, events do not extend the length.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const Event& x) { return t < x.time; });
    events_.insert(it, std::move(e));
    return *this;
}

bool AnimationClip::SamplePosition(const Track& track, float time, Vector3& out) {
    return SampleLinear(track.position, time, out);
}

bool AnimationClip::SampleScale(const Track& track, float time, Vector3& out) {
    return SampleLinear(track.scale, time, out);
}

bool AnimationClip::SampleRotation(const Track& track, float time, Quaternion& out) {
    size_t a, b;
    float f;
    if (!Bracket(track.rotation, time, a, b, f)) return false;
    // Rotations use Slerp rather than the component-wise blend of the other channels, so the
    // result stays a unit quaternion and turns at an even rate between keys.
    out = Slerp(track.rotation[a].value, track.rotation[b].value, f);
    return true;
}

}  // namespace engine
