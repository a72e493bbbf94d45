// UBEXMessageState: where a message panel is in its show and hide cycle.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

enum class UBEXMessageState : int32_t {
    animatingIn = 0,
    animatingOut = 1,
    showing = 2,
    idle = 3,  // hidden and free for a new message
};
REFLECT_ENUM(UBEXMessageState, animatingIn, animatingOut, showing, idle)
