// UbexUIEffects: an older fade-effect component of the in-house UI library, kept for the scenes that still
// carry it; it has settings and no behaviour. Also its EffectType.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

enum class EffectType : int32_t { fadeIn = 0, fadeOut = 1 };
REFLECT_ENUM(EffectType, fadeIn, fadeOut)

class UbexUIEffects : public engine::Component {
public:
    bool playOnEnable = false;  // play when switched on
    bool isAnimating = false;
    bool tweenEnded = false;
    EffectType inTween = EffectType::fadeIn;
    EffectType outTween = EffectType::fadeOut;
};

REFLECT(UbexUIEffects, FIELD(playOnEnable), FIELD(isAnimating), FIELD(tweenEnded), FIELD(inTween),
        FIELD(outTween))
