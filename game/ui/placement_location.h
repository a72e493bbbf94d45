// PlacementLocation: where a message panel waits while hidden and where it stands while shown, as a spot on
// the screen's edge (or its centre). Stored as a 32-bit integer.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

enum class PlacementLocation : int32_t {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleRight = 4,
    Middle = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
    none = 9,  // keep the panel's own position
};
REFLECT_ENUM(PlacementLocation, Top, TopLeft, TopRight, MiddleLeft, MiddleRight, Middle, Bottom, BottomLeft,
             BottomRight, none)
