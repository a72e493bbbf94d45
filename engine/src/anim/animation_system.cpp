// AnimationSystem: the per-frame pass over animators and legacy animations, and InstallAnim.
#include "animation_system.h"

#include <algorithm>

#include "engine/anim/anim.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Advances registered components once per frame. AfterUpdate evaluates the animators first and the
// legacy animations after them, each from a copy of its list. The lists hold raw pointers, so a
// component must be removed before it is destroyed. InstallAnim adds the subsystem once and Ensure
// relies on it, while Find may return nullptr and its callers must check.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
// Fills the gap with the last entry instead of shifting the rest, so a removal can change the
// update order.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

AnimationSystem* AnimationSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSubsystem<AnimationSystem>() : nullptr;
}

AnimationSystem& AnimationSystem::Ensure() {
    InstallAnim(Engine::Current());
    return *Find();
}

void AnimationSystem::Add(Animator& a) { AddOnce(animators_, a); }
void AnimationSystem::Remove(Animator& a) { RemoveFrom(animators_, a); }
void AnimationSystem::Add(Animation& a) { AddOnce(animations_, a); }
void AnimationSystem::Remove(Animation& a) { RemoveFrom(animations_, a); }

void AnimationSystem::AfterUpdate() {
    // Callbacks of a pass (events, behaviours, root motion, IK) may enable, disable or create animators:
    // walk over a snapshot and skip what went away.
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    passAnimators_.assign(animators_.begin(), animators_.end());
    for (auto& ref : passAnimators_) {
        Animator* a = ref.get();
        // Anything created or registered during this pass is not in the snapshot and first
        // advances in the next pass.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    passAnimations_.assign(animations_.begin(), animations_.end());
    for (auto& ref : passAnimations_) {
        Animation* a = ref.get();
        if (a && a->isActiveAndEnabled()) a->Evaluate(scaled);
    }
    passAnimators_.clear();
    passAnimations_.clear();
}

void InstallAnim(Engine& engine) {
    if (engine.GetSubsystem<AnimationSystem>()) return;
    engine.AddSubsystem(std::make_unique<AnimationSystem>());
}

}  // namespace engine
