// Tweens: values changed smoothly over time through accessors (a getter read once at the start and a setter
// written every step), with an ease, a delay, loops (restart, yoyo, incremental, or forever), game or
// unscaled time, callbacks, ids and targets to kill them by, and sequences. Also real-time delayed calls.
//
// A Tween is a handle: copying it refers to the same running tween, and every call on a finished or
// killed tween (or an empty handle) does nothing. Settings are chained right after creation:
//     pkg::Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
//         .SetEase(pkg::Ease::OutBack).SetDelay(0.2f).SetLoops(-1, pkg::LoopType::Yoyo).SetUpdate(true);
//
// Time: a tween starts counting in the frame after the one it was made in and advances in the tween step
// of every frame (after Update, delayed calls and routines; before LateUpdate) by the frame's game time, or
// its real time after SetUpdate(true), so unscaled tweens run while the game is paused. Fixed-step tweens
// (SetUpdate(UpdateType::Fixed)) advance once per physics step instead.
//
// A tween with a target (SetTarget, set by every shortcut) is killed silently, without callbacks, once the
// target is destroyed, so it never writes to a dead object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "packages/tween/ease.h"

namespace engine {
class Engine;
}

namespace pkg {

enum class LoopType { Restart, Yoyo, Incremental };
enum class UpdateType { Normal, Fixed };
REFLECT_ENUM(LoopType, Restart, Yoyo, Incremental)
REFLECT_ENUM(UpdateType, Normal, Fixed)

struct TweenCore;
class Sequence;

class Tween {
public:
    Tween() = default;  // an empty handle

    // ---- Creation (each needs an engine; without one it logs an error and returns an empty handle)
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
                    engine::Vector2 endValue, float duration);
    static Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                    engine::Vector3 endValue, float duration);
    // Vector4, also colours (engine::Color).
    static Tween To(std::function<engine::Vector4()> getter, std::function<void(engine::Vector4)> setter,
                    engine::Vector4 endValue, float duration);
    // A tween of its own making: `start` runs once when it starts (after the delay), `apply` every step with
    // the eased share (0..1, already mirrored on the way back of a yoyo) and the loop index.
    static Tween Custom(float duration, std::function<void()> start,
                        std::function<void(float share, int loop)> apply);
    // Calls `fn` after `seconds` of real time (ignoreTimeScale, the default: also while paused) or game time.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);
    static Sequence NewSequence();

    // ---- Settings (chainable)
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);  // before the first loop only
    // `loops` plays in all (-1: forever; 0 counts as 1). Restart jumps back, Yoyo plays back and forth,
    // Incremental continues from where the last loop ended.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    Tween& SetId(std::string id);
    Tween& SetTarget(const engine::Object* target);
    // The end value is added to the start value instead of replacing it (value tweens).
    Tween& SetRelative(bool relative = true);
    // Written values are rounded to whole numbers (value tweens; positions in pixels).
    Tween& SetSnapping(bool snapping = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);        // after every step that wrote a value
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of each loop
    Tween& OnComplete(std::function<void()> fn);      // once, when the last loop ends (never for forever)
    Tween& OnKill(std::function<void()> fn);          // when it ends in any way but a destroyed target

    // ---- Control
    // Stops the tween; with `complete` it first jumps to its end (writing the end value and calling
    // OnComplete); without, OnComplete never runs.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (of the current one when looping forever) and finishes.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;   // neither finished nor killed
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;
    float Elapsed() const;   // seconds played, delay and loops included
    float Duration() const;  // of one loop, without the delay
    int CompletedLoops() const;
    const std::string& id() const;
    explicit operator bool() const { return IsActive(); }

    // ---- Many at once; each returns how many tweens it touched
    static int Kill(const engine::Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const engine::Object* target);
    static bool IsTweening(std::string_view id);
    static int ActiveCount();

protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> core_;
    friend class Sequence;
    friend struct TweenAccess;
};

// Tweens and callbacks on one timeline. Tweens added to a sequence are played by it (they stop running on
// their own); a sequence itself loops, waits, pauses and is killed like a tween. Loops forever inside a
// sequence count as one.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(const Tween& tween);                   // after everything so far
    Sequence& Join(const Tween& tween);                     // at the start of the last appended item
    Sequence& Insert(float atSeconds, const Tween& tween);  // at a time of its own
    Sequence& AppendInterval(float seconds);                // a pause
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class Tween;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

// Adds the tween subsystem to the engine once (later calls do nothing). Creating the first tween does it
// too; programs call it at start so it is never added in the middle of a frame.
void InstallTweens(engine::Engine& engine);

}  // namespace pkg
