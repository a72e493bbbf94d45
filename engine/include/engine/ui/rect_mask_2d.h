// RectMask2D: clips the drawing and the pointer hits of everything below it to its own rectangle (the
// viewport of a scrolling list).
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
