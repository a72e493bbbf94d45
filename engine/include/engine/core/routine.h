// Routines: C++20 coroutines owned by a component, resumed by the engine's frame. A routine runs at once up to
// its first wait, then continues when the wait is over:
//
//   engine::Routine Door::Open() {
//       co_await engine::Wait(0.5f);              // game time: stops at time scale 0
//       co_await engine::WaitRealtime(1.0f);      // real time: runs while paused
//       co_await engine::NextFrame();
//       co_await engine::NextFixedStep();
//       co_await engine::WaitUntil([this] { return opened; });
//       co_await Slide(2.0f);                      // another routine, run to its end
//   }
//   StartRoutine(Open());
//
// Every wait lasts at least until the next frame. Routines stop when their object is deactivated or destroyed
// and never resume on a dead object. Write routines as member functions (or free functions taking their inputs
// by value): the temporary object of a capturing lambda is gone before the routine resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// The routine being resumed right now (set by the scheduler around each resume).
RoutineState* CurrentRoutineState();
void RoutineWaitSeconds(RoutineState* state, double seconds, bool realtime);
void RoutineWaitFrame(RoutineState* state);
void RoutineWaitFixedStep(RoutineState* state);
void RoutineWaitPredicate(RoutineState* state, std::function<bool()> pred, bool whileTrue);
void RoutineSetLeaf(RoutineState* state, std::coroutine_handle<> leaf);
void RoutineFinished(RoutineState* state);
void RoutineFailed(RoutineState* state);

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                RoutineState* state = CurrentRoutineState();
                if (auto parent = h.promise().continuation) {
                    RoutineSetLeaf(state, parent);
                    return parent;
                }
                RoutineFinished(state);
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it as a sub-routine: the caller continues when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        RoutineSetLeaf(CurrentRoutineState(), h_);
        return h_;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// A started routine, for StopRoutine. Zero means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct TimeWait {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        RoutineSetLeaf(CurrentRoutineState(), h);
        RoutineWaitSeconds(CurrentRoutineState(), seconds, realtime);
    }
    void await_resume() const noexcept {}
};
struct FrameWait {
    bool fixedStep;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        RoutineSetLeaf(CurrentRoutineState(), h);
        if (fixedStep)
            RoutineWaitFixedStep(CurrentRoutineState());
        else
            RoutineWaitFrame(CurrentRoutineState());
    }
    void await_resume() const noexcept {}
};
struct PredicateWait {
    std::function<bool()> pred;
    bool whileTrue;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        RoutineSetLeaf(CurrentRoutineState(), h);
        RoutineWaitPredicate(CurrentRoutineState(), std::move(pred), whileTrue);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time (scaled; frozen at time scale 0).
inline detail::TimeWait Wait(double seconds) { return {seconds, false}; }
// Seconds of real time (unscaled; runs while the game is paused).
inline detail::TimeWait WaitRealtime(double seconds) { return {seconds, true}; }
// Resume in the next frame, after Update.
inline detail::FrameWait NextFrame() { return {false}; }
// Resume at the next fixed step, after FixedUpdate.
inline detail::FrameWait NextFixedStep() { return {true}; }
// Resume in the first frame (from the next one on) in which the condition holds / no longer holds.
inline detail::PredicateWait WaitUntil(std::function<bool()> condition) { return {std::move(condition), false}; }
inline detail::PredicateWait WaitWhile(std::function<bool()> condition) { return {std::move(condition), true}; }

}  // namespace engine
