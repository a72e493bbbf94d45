// Private: the scheduler's record of one running routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

struct RoutineState {
    enum class WaitKind { None, Seconds, Realtime, Frame, FixedStep, Until, While };
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;  // the started routine's frame (owned here)
    std::coroutine_handle<> leaf;  // the innermost routine, where execution continues
    WaitKind wait = WaitKind::None;
    double until = 0;
    bool fixedClock = false;  // a Seconds wait set inside a fixed step: `until` is on the fixed clock
    std::function<bool()> pred;
    uint64_t frameStamp = 0;  // frame in which the wait began
    uint64_t fixedStamp = 0;  // fixed step count when the wait began
    bool running = false;
    bool finished = false;
    bool dead = false;  // stopped or finished; removed at the next compaction
};

}  // namespace engine
