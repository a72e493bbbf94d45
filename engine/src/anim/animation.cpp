// Animation: the legacy clip player's states, wrap modes, cross-fades, events and the blended sampling of
// transform channels.
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "animation_system.h"
#include "engine/anim/anim.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {

// ---- AnimationState

float AnimationState::length() const { return clip ? clip->length() : 0.0f; }

// Not wrapped to 0..1: a looping 2 second clip whose time has run on to 5 gives 2.5. A missing or
// zero-length clip gives 0 instead of a division by zero.
float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { time = t * length(); }

// ---- Animation

Animation::Animation(const Animation& other)
    : Component(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode) {
    // States are held by unique_ptr, so each one is duplicated and the copy plays independently,
    // while the clips stay shared. The cached targets and the registration flag are not copied, so
    // the copy resolves paths under its own transform and registers itself when enabled.
    for (const auto& s : other.states_) states_.push_back(std::make_unique<AnimationState>(*s));
}

// A copied component may already hold a state for the clip, hence the lookup before adding.
void Animation::Awake() {
    InstallAnim(Engine::Current());
    if (clip && !Find(clip->name)) AddClip(clip);
}

// Disabling leaves the states alone and Play rewinds only a stopped state, so a clip still running
// when the component was disabled resumes at its old time.
void Animation::OnEnable() {
    Register();
    if (playAutomatically && clip) Play(clip->name);
}

void Animation::OnDisable() { Unregister(); }
void Animation::OnDestroy() { Unregister(); }

void Animation::Register() {
    if (registered_) return;
    AnimationSystem::Ensure().Add(*this);
    registered_ = true;
}

// Runs on both disable and destroy; the flag turns the second call into a no-op. The system is
// looked up with Find and may already be gone.
void Animation::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(*this);
}

void Animation::AddClip(const AnimationClipPtr& newClip, const std::string& newName) {
    if (!newClip) {
        Debug::LogError("Animation on '{}': AddClip was called with a null clip", name());
        return;
    }
    std::string stateName = newName.empty() ? newClip->name : newName;
    // Reusing a name swaps the clip in place, so the state keeps its time, weight and address, and
    // pointers handed out by GetState stay valid.
    if (AnimationState* existing = Find(stateName)) {
        existing->clip = newClip;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = stateName;
    s->clip = newClip;
    states_.push_back(std::move(s));
}

// Destroys the state, so pointers to it obtained earlier must not be used afterwards. An unknown
// name does nothing.
void Animation::RemoveClip(const std::string& stateName) {
    states_.erase(
        std::remove_if(states_.begin(), states_.end(), [&](auto& s) { return s->name == stateName; }),
        states_.end());
}

AnimationClipPtr Animation::GetClip(const std::string& stateName) const {
    AnimationState* s = Find(stateName);
    return s ? s->clip : nullptr;
}

AnimationState* Animation::Find(const std::string& stateName) const {
    for (auto& s : states_)
        if (s->name == stateName) return s.get();
    return nullptr;
}

AnimationState* Animation::FindOrWarn(const std::string& stateName) {
    AnimationState* s = Find(stateName);
    // Each missing name is logged once per component, so a lookup repeated every frame does not
    // flood the log.
    if (!s && std::find(reported_.begin(), reported_.end(), stateName) == reported_.end()) {
        reported_.push_back(stateName);
        Debug::LogWarning("Animation on '{}': there is no clip named '{}'",
                          gameObject() ? gameObject()->name() : "?", stateName);
    }
    return s;
}

AnimationState* Animation::operator[](const std::string& stateName) { return FindOrWarn(stateName); }
AnimationState* Animation::GetState(const std::string& stateName) { return FindOrWarn(stateName); }

// The most specific setting wins: state, then clip, then component. With all three at Default the
// clip plays once.
WrapMode Animation::ModeOf(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return WrapMode::Once;
}

bool Animation::Play() {
    if (clip) {
        if (!Find(clip->name)) AddClip(clip);
        return Play(clip->name);
    }
    if (!states_.empty()) return Play(states_.front()->name);
    return false;
}

// Switches at once: the other states are stopped and rewound, and the target gets full weight with
// any fade cancelled.
bool Animation::Play(const std::string& stateName) {
    AnimationState* target = FindOrWarn(stateName);
    if (!target) return false;
    for (auto& s : states_) {
        if (s.get() == target) continue;
        s->enabled = false;
        s->weight = s->targetWeight = 0.0f;
        s->time = 0.0f;
    }
    // A state that is already running keeps its time, so calling Play every frame does not restart
    // it. Negative speed starts at the end, since the clip runs towards 0.
    if (!target->enabled) target->time = target->speed < 0.0f ? target->length() : 0.0f;
    target->enabled = true;
    target->weight = target->targetWeight = 1.0f;
    target->fadeRate = 0.0f;
    return true;
}

void Animation::CrossFade(const std::string& stateName, float fadeLength) {
    if (fadeLength <= 0.0f) {
        Play(stateName);
        return;
    }
    AnimationState* target = FindOrWarn(stateName);
    if (!target) return;
    // Weight change per second: a fade of 0.5 seconds gives a rate of 2, so a frame of 0.1 seconds
    // moves a weight by 0.2.
    const float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->targetWeight = 0.0f;
        s->fadeRate = rate;
    }
    // A target that is still playing, perhaps fading out, keeps its time and current weight, so
    // reversing a fade causes no jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = target->speed < 0.0f ? target->length() : 0.0f;
        target->weight = 0.0f;
    }
    target->targetWeight = 1.0f;
    target->fadeRate = rate;
}

// The transforms keep the pose last written; only the playback state is reset.
void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = s->targetWeight = 0.0f;
        s->time = 0.0f;
    }
}

void Animation::Stop(const std::string& stateName) {
    if (AnimationState* s = FindOrWarn(stateName)) {
        s->enabled = false;
        s->weight = s->targetWeight = 0.0f;
        s->time = 0.0f;
    }
}

void Animation::Rewind(const std::string& stateName) {
    if (AnimationState* s = FindOrWarn(stateName)) s->time = 0.0f;
}

bool Animation::IsPlaying(const std::string& stateName) const {
    AnimationState* s = Find(stateName);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

Transform* Animation::Target(const std::string& path) {
    if (path.empty()) return transform();
    Ref<Transform>& cached = targets_[path];
    // A path that was not found is searched again on the next call, so a child added later is
    // picked up.
    if (!cached) cached = transform()->Find(path);
    return cached.get();
}

// Fires events in the half-open span from before up to, but not including, after. Since the next
// frame starts where this one ended, an event on the boundary fires once, not twice.
void Animation::FireEvents(const AnimationState& s, float before, float after) {
    if (!s.clip || s.clip->events().empty() || after <= before) return;
    const float len = s.clip->length();
    const bool repeats = (ModeOf(s) == WrapMode::Loop || ModeOf(s) == WrapMode::PingPong) && len > 0.0f;
    GameObject* g = gameObject();
    for (const AnimationClip::Event& e : s.clip->events()) {
        int count = 0;
        if (repeats) {
            // First repetition at or after the old time. With length 2, an event at 0.5 and time
            // going from 4.4 to 4.6, k is ceil(1.95) = 2, and 0.5 + 4 = 4.5 lies inside the span.
            // At most 8 repetitions fire per event and frame.
            float k = std::max(0.0f, std::ceil((before - e.time) / len));
            for (; count < 8 && e.time + k * len < after; k += 1.0f) ++count;
        } else if (before <= e.time && e.time < after) {
            count = 1;
        }
        for (int i = 0; i < count && g; ++i) {
            try {
                g->SendMessageValues(e.function, e.args);
            } catch (const std::exception& ex) {
                // An exception is logged here so that it stops neither the remaining events nor
                // the animation step.
                Debug::LogError("Animation on '{}': event '{}' threw: {}", g->name(), e.function, ex.what());
            }
        }
    }
}

void Animation::Evaluate(float deltaTime) {
    if (!(deltaTime > 0.0f)) return;  // frozen at time scale 0
    std::vector<AnimationState*> finished;
    for (auto& s : states_) {
        if (!s->enabled) continue;
        const float before = s->time;
        s->time += deltaTime * s->speed;
        // Events do not fire during backward playback.
        if (s->speed >= 0.0f) FireEvents(*s, before, s->time);
        if (s->fadeRate > 0.0f) {
            s->weight = Mathf::MoveTowards(s->weight, s->targetWeight, s->fadeRate * deltaTime);
            if (s->weight == s->targetWeight) s->fadeRate = 0.0f;
            // A state faded out completely is stopped, but one whose weight is merely still at 0
            // while its target is 1 goes on.
            if (s->weight <= 0.0f && s->targetWeight <= 0.0f) finished.push_back(s.get());
        }
        const float len = s->length();
        if (ModeOf(*s) == WrapMode::Once && (s->time >= len || s->time < 0.0f)) finished.push_back(s.get());
    }
    // Sampling comes before the finished states are reset, so a Once clip still writes its clamped
    // end pose on its last frame.
    Sample();
    for (AnimationState* s : finished) {
        s->enabled = false;
        s->weight = s->targetWeight = 0.0f;
        s->fadeRate = 0.0f;
        s->time = 0.0f;
    }
}

// Sums the weighted channels of all running states per transform, then writes each transform once.
// Position, rotation and scale have separate weight totals because a track may have keys for only
// some of them.
void Animation::Sample() {
    struct Blend {
        Transform* target = nullptr;
        Vector3 position{0.0f}, scale{0.0f};
        Vector4 rotation{0.0f};
        float wp = 0.0f, wr = 0.0f, ws = 0.0f;
    };
    std::vector<Blend> blends;
    // The returned reference is good only until the next call, which may grow the vector.
    auto blendFor = [&](Transform* t) -> Blend& {
        for (Blend& b : blends)
            if (b.target == t) return b;
        blends.push_back(Blend{t});
        return blends.back();
    };
    for (auto& s : states_) {
        if (!s->enabled || s->weight <= 0.0f || !s->clip) continue;
        const float len = s->length();
        float t = s->time;
        switch (ModeOf(*s)) {
            case WrapMode::Loop:
                t = len > 0.0f ? Mathf::Repeat(t, len) : 0.0f;
                break;
            case WrapMode::PingPong:
                t = len > 0.0f ? Mathf::PingPong(t, len) : 0.0f;
                break;
            // The other modes hold the first or last pose when time is out of range.
            default:
                t = Mathf::Clamp(t, 0.0f, len);
                break;
        }
        for (const AnimationClip::Track& track : s->clip->tracks()) {
            Transform* target = Target(track.path);
            if (!target) continue;
            Blend& b = blendFor(target);
            Vector3 v;
            Quaternion q;
            if (AnimationClip::SamplePosition(track, t, v)) {
                b.position += v * s->weight;
                b.wp += s->weight;
            }
            if (AnimationClip::SampleScale(track, t, v)) {
                b.scale += v * s->weight;
                b.ws += s->weight;
            }
            if (AnimationClip::SampleRotation(track, t, q)) {
                Vector4 qv(q.x, q.y, q.z, q.w);
                // q and -q are the same rotation, but summing opposite signs would cancel them
                // out.
                if (b.wr > 0.0f && glm::dot(qv, b.rotation) < 0.0f) qv = -qv;  // the short way round
                b.rotation += qv * s->weight;
                b.wr += s->weight;
            }
        }
    }
    // Weights below 1 (a clip fading in alone) keep the rest of the current pose.
    for (Blend& b : blends) {
        Transform* t = b.target;
        // Weights totalling 1 or more are averaged. A lone weight of 0.3 gives 0.3 of the clip
        // plus 0.7 of the current position. A channel without keys is not written.
        if (b.wp > 0.0f)
            t->SetLocalPosition(b.wp >= 1.0f ? b.position / b.wp
                                             : b.position + t->localPosition() * (1.0f - b.wp));
        if (b.ws > 0.0f)
            t->SetLocalScale(b.ws >= 1.0f ? b.scale / b.ws : b.scale + t->localScale() * (1.0f - b.ws));
        if (b.wr > 0.0f) {
            Vector4 r = b.rotation;
            if (b.wr < 1.0f) {
                Quaternion c = t->localRotation();
                Vector4 cv(c.x, c.y, c.z, c.w);
                if (glm::dot(cv, r) < 0.0f) cv = -cv;
                r += cv * (1.0f - b.wr);
            }
            // The weighted sum is not of unit length, so it is normalized. The constructor takes w
            // first, unlike the Vector4.
            t->SetLocalRotation(Normalize(Quaternion(r.w, r.x, r.y, r.z)));
        }
    }
}

REFLECT_DEFINE(AnimationState)
REFLECT_DEFINE(Animation)

}  // namespace engine
