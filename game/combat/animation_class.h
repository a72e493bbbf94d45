// AnimationClass: the clips a heavy enemy plays on its legacy clip player, one per behaviour (`run` is kept
// for the templates that carry one but nothing plays it).
#pragma once

#include "engine/anim/animation_clip.h"

struct AnimationClass {
    engine::AnimationClipPtr death;
    engine::AnimationClipPtr walk;
    engine::AnimationClipPtr run;  // not used
    engine::AnimationClipPtr idle;
    engine::AnimationClipPtr shootCanon;
    engine::AnimationClipPtr shootRocket;
};
