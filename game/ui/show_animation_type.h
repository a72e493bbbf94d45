// ShowAnimationType: the attention animation a message panel plays once it has arrived on screen.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

enum class ShowAnimationType : int32_t {
    shake = 0,     // a rotation shake about the axis facing the viewer
    scale = 1,     // a scale shake in x and y
    position = 2,  // a position shake
    none = 3,
};
REFLECT_ENUM(ShowAnimationType, shake, scale, position, none)
