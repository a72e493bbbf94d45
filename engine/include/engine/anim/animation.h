// Animation: the legacy clip player. It keeps one AnimationState per named clip, plays them by name with
// Play and CrossFade, wraps them by their wrap mode and writes the blended transform channels of the playing
// clips every frame (in the animation update, on game time).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

class Transform;

// The play state of one clip of an Animation.
class AnimationState {
public:
    std::string name;
    AnimationClipPtr clip;
    float time = 0.0f;                      // seconds into the clip (grows past the length while looping)
    float speed = 1.0f;                     // playback speed (1 normal, -1 backwards)
    float weight = 0.0f;                    // blend weight 0..1
    bool enabled = false;                   // playing
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's

    float length() const;
    float normalizedTime() const;  // time / length
    void SetNormalizedTime(float t);

    // Fading set by CrossFade: weight moves towards targetWeight by fadeRate per second; a state faded to 0
    // stops.
    float targetWeight = 0.0f;
    float fadeRate = 0.0f;
};
REFLECT_OUT_OF_LINE(AnimationState, FIELD(name), FIELD(time), FIELD(speed), FIELD(weight), FIELD(enabled),
                    FIELD(wrapMode), PROP_RO(length, [](Self& s) { return s.length(); }),
                    PROP_RO(normalizedTime, [](Self& s) { return s.normalizedTime(); }))

class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);

    // ---- scene set-up
    AnimationClipPtr clip;                  // the default clip (added to the states when the component wakes)
    bool playAutomatically = true;          // play the default clip when enabled
    WrapMode wrapMode = WrapMode::Default;  // for states whose own mode is Default

    // Adds a clip under `newName` (empty: the clip's name); the same name replaces the state's clip.
    void AddClip(const AnimationClipPtr& clip, const std::string& newName = {});
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationClipPtr GetClip(const std::string& name) const;

    // Plays the default clip / the clip `name` at full weight and stops the others. A clip already playing
    // goes on from where it is; a stopped one starts at 0. An unknown name logs one warning (once per name)
    // and returns false.
    bool Play();
    bool Play(const std::string& name);
    // Fades `name` in over fadeLength seconds and every other playing clip out.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Stops every clip / the clip `name`, rewinding it.
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    // Writes the current pose of the playing clips now.
    void Sample();

    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;  // any clip playing
    // The state of the clip `name` (nullptr, with one warning, when there is none): anim["walk"]->speed = 2.
    AnimationState* operator[](const std::string& name);
    AnimationState* GetState(const std::string& name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // One update of `deltaTime` seconds now (the animation update calls it every frame).
    void Evaluate(float deltaTime);

    // ---- lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AnimationState* Find(const std::string& name) const;
    AnimationState* FindOrWarn(const std::string& name);
    // The state's own mode, else its clip's, else the component's, else Once.
    WrapMode ModeOf(const AnimationState& s) const;
    Transform* Target(const std::string& path);
    void FireEvents(const AnimationState& s, float before, float after);
    void Register();
    void Unregister();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::map<std::string, Ref<Transform>> targets_;
    std::vector<std::string> reported_;
    bool registered_ = false;
};

REFLECT_OUT_OF_LINE(Animation, FIELD(playAutomatically), FIELD(wrapMode),
                    PROP_RO(isPlaying, [](Self& a) { return a.isPlaying(); }),
                    OP_OVERLOAD(Play, bool, const std::string&), OP(IsPlaying), OP_OVERLOAD(Stop, void),
                    OP_OVERLOAD(CrossFade, void, const std::string&, float))

}  // namespace engine
