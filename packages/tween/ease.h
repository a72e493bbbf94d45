// Easing curves: how a tween's progress (0..1 of its time) maps to the share of the change applied. Each
// curve starts at 0 and ends at 1; Back and Elastic overshoot on the way.
#pragma once

#include "engine/core/reflection.h"

namespace pkg {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
REFLECT_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
             InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
             InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
             InOutBounce)

// The eased share at progress t (clamped to 0..1). EaseValue(e, 0) == 0 and EaseValue(e, 1) == 1 for every
// curve.
float EaseValue(Ease ease, float t);

}  // namespace pkg
