// ColorExtensions: a colour with its alpha replaced.
#pragma once

#include "engine/math/types.h"

class ColorExtensions {
public:
    static engine::Color withAlpha(const engine::Color& color, float alpha) {
        return engine::Color(color.r, color.g, color.b, alpha);
    }
};
