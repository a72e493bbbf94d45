// Touch: one finger on the screen as a frame reads it (id, position, motion, phase). The Input facade keeps
// the list of touches; this header only holds the record and its phases.
#pragma once

#include "engine/math/types.h"

namespace engine {

// Where a finger is in its life. Each finger shows Began in its first frame and Ended (or Canceled) in its
// last one; in between it is Moved in frames where it moved and Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;            // stable for the life of the finger; ids are reused after it lifts
    Vector2 position{0.0f};       // pixels, origin bottom-left
    Vector2 deltaPosition{0.0f};  // pixels moved since the last frame, +y up
    float deltaTime = 0.0f;       // seconds since the finger last changed
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;  // taps at about the same spot in quick succession (1 for a single tap)
};

}  // namespace engine
