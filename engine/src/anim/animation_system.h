// AnimationSystem: the animation update, after Update, delayed calls and routines. Every enabled Animator
// and legacy Animation advances by the frame's game time (frozen at time scale 0, unless an animator runs
// on unscaled time).
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem : public Subsystem {
public:
    const char* name() const override { return "Animation"; }
    FrameSlot slot() const override { return FrameSlot::Animation; }
    void AfterUpdate() override;

    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(Animation& a);
    void Remove(Animation& a);

    static AnimationSystem* Find();
    static AnimationSystem& Ensure();

private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    // The pass's snapshots, kept between frames so a pass allocates nothing once they have their size.
    std::vector<Ref<Animator>> passAnimators_;
    std::vector<Ref<Animation>> passAnimations_;
};

}  // namespace engine
