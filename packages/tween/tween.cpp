// The tween engine: the state of each tween, moving it to a point in time (loops, yoyo, callbacks,
// sequences), the subsystem that advances all tweens in the frame, and the handle's calls.
//
// [SECTION] State
// [SECTION] Subsystem
// [SECTION] Moving a tween through time
// [SECTION] Creation
// [SECTION] Settings and control
// [SECTION] Sequences
#include "packages/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace pkg {

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

struct TweenCore {
    // settings
    float duration = 0.0f;
    float delay = 0.0f;
    // A negative count means forever. SetLoops stores either -1 or a count of at least 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    UpdateType update = UpdateType::Normal;
    std::string id;
    engine::Ref<engine::Object> target;
    // Tells a tween that was given no target from one whose target has since been destroyed:
    // `target` reads as null in both cases, but only the second must end the tween.
    bool hasTarget = false;
    bool relative = false, snapping = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // `start` runs once, when the delay is over, and takes the starting values. `apply` then
    // writes the value for an eased share and a loop index.
    std::function<void()> start;
    std::function<void(float, int)> apply;

    // state
    double elapsed = 0.0;
    bool started = false, complete = false, killed = false, paused = false, killNotified = false;
    int completedLoops = 0;
    uint64_t createdFrame = 0, createdFixedStep = 0;
    bool inSequence = false;

    // sequences
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        // Keeps a callback from firing again on later steps of the same loop; cleared when the
        // items are rewound.
        bool fired = false;
    };
    bool isSequence = false;
    // Kept in the order they were added, which need not be the order of their times.
    std::vector<Item> items;
    float lastAt = 0.0f;  // start of the last appended item (for Join)
    int seqLoop = -1;     // the loop the items were last moved in

    bool finished() const { return complete || killed; }
    // Inside a sequence an endless tween counts as a single loop (see loopCount), because the
    // sequence needs a finite length.
    bool forever() const { return loops < 0 && !inSequence; }
    int loopCount() const { return loops <= 0 ? 1 : loops; }
    // The time from the start to the end of the last loop (infinite when looping forever).
    double End() const {
        if (forever()) return std::numeric_limits<double>::infinity();
        // The delay is counted once, not per loop: delay 0.5, duration 2 and 3 loops end at 6.5.
        return double(delay) + double(std::max(0.0f, duration)) * loopCount();
    }
};

// Lets the free functions of this file turn a core into a handle and reach the core behind a
// handle.
struct TweenAccess {
    static Tween Wrap(std::shared_ptr<TweenCore> c) { return Tween(std::move(c)); }
    static const std::shared_ptr<TweenCore>& Core(const Tween& t) { return t.core_; }
};

namespace {

void Notify(const std::function<void()>& fn) {
    if (fn) fn();
}

// Several paths can end a tween, for example completing it as part of a kill. The flag makes
// onKill run at most once, and it is set before the call so that a callback killing the same tween
// again does not recurse.
void NotifyKill(TweenCore& c) {
    if (c.killNotified) return;
    c.killNotified = true;
    Notify(c.onKill);
}

//-----------------------------------------------------------------------------
// [SECTION] Subsystem
//-----------------------------------------------------------------------------

void Goto(TweenCore& c, double t);
void Finish(TweenCore& c);

// Holds the cores that run on their own and advances them by the frame's or the physics step's
// time. The list shares ownership, so a tween keeps running after its handle is dropped. Cores
// leave the list only at the end of Step, which keeps indices valid while callbacks run.
class TweenSubsystem final : public engine::Subsystem {
public:
    const char* name() const override { return "Tweens"; }
    engine::FrameSlot slot() const override { return engine::FrameSlot::Tweens; }
    // The zero is not used: for frame updates Step takes the delta from Time, tween by tween,
    // since each may be scaled or unscaled.
    void AfterUpdate() override { Step(UpdateType::Normal, 0.0f); }
    void FixedStep(float dt) override { Step(UpdateType::Fixed, dt); }

    void Add(std::shared_ptr<TweenCore> c) { tweens_.push_back(std::move(c)); }
    // The tweens that run on their own (not inside a sequence), finished ones excluded.
    template <class F>
    int ForEachLive(F&& fn) {
        int n = 0;
        // `fn` may kill tweens and so run callbacks that create new ones, which would invalidate
        // iteration over the live list. The copy also keeps each core alive during its visit, and
        // newly made tweens are not visited.
        const std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
        for (const auto& c : snapshot)
            if (!c->finished() && !c->inSequence && fn(*c)) ++n;
        return n;
    }

private:
    void Step(UpdateType type, float fixedDt) {
        const uint64_t frame = engine::Time::frameCount(), fixedStep = engine::Time::fixedStepCount();
        // Tweens made during this step wait for the next one: index over the tweens present at the start.
        const size_t n = tweens_.size();
        for (size_t i = 0; i < n; ++i) {
            // A copy of the pointer, not a reference: a callback that creates a tween can make the
            // vector reallocate.
            std::shared_ptr<TweenCore> c = tweens_[i];
            if (c->finished() || c->inSequence || c->paused || c->update != type) continue;
            float dt = 0.0f;
            if (type == UpdateType::Fixed) {
                // A tween made in this physics step waits for the next one, so it does not receive
                // time from before it existed. Frame tweens do the same with the frame number,
                // which also leaves the rest of the creating frame for chained settings.
                if (c->createdFixedStep >= fixedStep) continue;
                dt = fixedDt;
            } else {
                if (c->createdFrame >= frame) continue;
                dt = c->unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
            }
            // With no time passing there is nothing to move, but a tween that has not started
            // still goes on: without a delay it starts and writes its first value even while the
            // game is paused.
            if (dt <= 0.0f && c->started) continue;
            c->elapsed += std::max(0.0f, dt);
            Goto(*c, c->elapsed);
        }
        // Adopted tweens go too; from then on the sequence's item list owns and moves them.
        std::erase_if(tweens_, [](const auto& c) { return c->finished() || c->inSequence; });
    }

    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

TweenSubsystem* Manager(bool install) {
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Current();
    // Creating a tween installs the subsystem on demand, while queries and kills pass false and
    // simply find nothing when it is absent.
    if (install) InstallTweens(e);
    return e.GetSubsystem<TweenSubsystem>();
}

//-----------------------------------------------------------------------------
// [SECTION] Moving a tween through time
//-----------------------------------------------------------------------------

void ApplySequenceItems(TweenCore& c, float time, bool forward) {
    auto visit = [&](TweenCore::Item& item) {
        if (item.tween) {
            // The child gets its own time, counted from its place in the sequence: at sequence
            // time 3, an item placed at 2 is moved to 1. A negative result means the child's turn
            // has not come.
            Goto(*item.tween, double(time) - item.at);
        } else if (forward && !item.fired && time >= item.at - 1e-6f) {
            // Callbacks fire only while playing forward. The mark is set before the call, so a
            // callback that moves the sequence again does not fire itself twice.
            item.fired = true;
            Notify(item.callback);
        }
    };
    // Going backwards, later items are visited first so that earlier ones write last. If A moves a
    // value over 0..1 and B over 1..2, going back to 0.5 first returns B to its start value and
    // then lets A write the right one.
    if (forward)
        for (auto& item : c.items) visit(item);
    else
        for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) visit(*it);
}

// Puts a tween back to its first value so it can be played again. `started` stays set on purpose:
// the start values taken the first time are kept, and onStart does not run again on the replay.
void Rewind(TweenCore& c) {
    if (c.isSequence)
        for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
            if (it->tween) Rewind(*it->tween);
            it->fired = false;
        }
    c.complete = false;
    c.completedLoops = 0;
    // A tween that has not started has no start values to write, and a destroyed target must not
    // be touched. Loop 0 also takes back the steps an Incremental tween has added up.
    if (c.started && !c.isSequence && c.apply && !(c.hasTarget && !c.target))
        c.apply(EaseValue(c.ease, 0.0f), 0);
    // Forgets the last loop, so the next move does not first play out a loop from before the
    // rewind.
    c.seqLoop = -1;
}

// Writes the state at `frac` (0..1) of loop `loop`.
void ApplyAt(TweenCore& c, float frac, int loop) {
    const bool backwards = c.loopType == LoopType::Yoyo && (loop % 2 == 1);
    // Odd loops of a yoyo run from 1 to 0: loop 1 at frac 0.25 gives 0.75. A yoyo of two loops
    // therefore ends (loop 1, frac 1) at 0, its start value.
    const float f = backwards ? 1.0f - frac : frac;
    if (c.isSequence) {
        if (loop != c.seqLoop) {
            if (c.seqLoop >= 0 && loop > c.seqLoop) {
                // Play out the loop that just ended, then start the next one from the beginning.
                const bool prevBackwards = c.loopType == LoopType::Yoyo && (c.seqLoop % 2 == 1);
                // A step can jump over the end of a loop. With a 2 s sequence going from 1.9 to
                // 2.1, the items are first moved to 2.0, so tweens reach their end values and
                // callbacks near the end still fire. A backward loop is played out to 0 instead.
                ApplySequenceItems(c, prevBackwards ? 0.0f : c.duration, !prevBackwards);
                if (c.loopType != LoopType::Yoyo)
                    for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
                        // Restarting needs every child back at its start and every callback armed
                        // again. The reverse order lets the first item's start value be the one
                        // that remains when several items change the same property.
                        if (it->tween) Rewind(*it->tween);
                        it->fired = false;
                    }
            }
            c.seqLoop = loop;
        }
        // The sequence's time is passed on unchanged by its own ease; each child applies its own.
        ApplySequenceItems(c, f * c.duration, !backwards);
    } else if (c.apply) {
        c.apply(EaseValue(c.ease, f), loop);
    }
    Notify(c.onUpdate);
}

// Moves a tween to the absolute time `t`, counted from its creation and including the delay. Step,
// the parent sequence and CompleteNow all come through here, so `t` may skip several loops or,
// inside a sequence, go backwards. Callbacks can kill the tween, hence the repeated checks of
// `killed` after they run.
void Goto(TweenCore& c, double t) {
    if (c.killed) return;
    if (c.hasTarget && !c.target) {  // the target is gone: end quietly, never touch it again
        c.killed = true;
        // Marking the kill as already notified suppresses onKill, which might use the destroyed
        // object.
        c.killNotified = true;
        return;
    }
    if (t < c.delay) {
        if (c.started && c.inSequence) Rewind(c);  // a sequence playing backwards past the start
        return;
    }
    const double end = c.End();
    // A sequence keeps visiting children that have ended; this stops them from writing their value
    // and firing onComplete on every step. A time before the end still passes, so a sequence can
    // play back into them.
    if (c.complete && t >= end) return;
    if (!c.started) {
        c.started = true;
        // The start values are read here, after the delay, not when the tween was made, so changes
        // made to the value in between are respected.
        Notify(c.start);
        Notify(c.onStart);
        if (c.killed) return;
    }
    const double local = t - c.delay;
    int loop = 0, loopsDone = 0;
    float frac = 1.0f;
    bool done = false;
    if (c.duration <= 0.0f) {
        // A zero duration cannot be divided into loops: the tween goes straight to the end of its
        // last loop. An endless one ends after one loop, as it would otherwise complete infinitely
        // many in one step.
        loop = c.forever() ? 0 : c.loopCount() - 1;
        loopsDone = c.forever() ? 1 : c.loopCount();
        done = true;
    } else if (!c.forever() && t >= end) {
        // Past the end the last loop is held at frac 1. With duration 1, 3 loops and t = 3.02 this
        // gives loop 2 at its end; the division below would give a fourth loop near its beginning.
        loop = c.loopCount() - 1;
        loopsDone = c.loopCount();
        done = true;
    } else {
        // For example, duration 2 and local time 5 give loop 2, frac 0.5 and two loops done.
        loop = int(std::floor(local / c.duration));
        frac = float((local - double(loop) * c.duration) / c.duration);
        loopsDone = loop;
    }
    c.complete = false;
    ApplyAt(c, frac, loop);
    if (c.killed) return;
    // One call per loop passed, even when a long step skips several: going from 1 to 4 completed
    // loops calls onStepComplete three times. The last loop is included, before onComplete.
    while (c.completedLoops < loopsDone) {
        ++c.completedLoops;
        Notify(c.onStepComplete);
        if (c.killed) return;
    }
    if (c.completedLoops > loopsDone) c.completedLoops = loopsDone;  // moved backwards in a sequence
    if (done) Finish(c);
}

void Finish(TweenCore& c) {
    // Set before the callback, so inside onComplete the tween already counts as inactive.
    c.complete = true;
    Notify(c.onComplete);
    // A child of a sequence may be rewound and played again, so reaching its end is not its kill.
    if (!c.inSequence) NotifyKill(c);
}

// Jumps to the end, running the callbacks on the way. An endless tween has no end time to go to,
// so it is started if needed and its current loop is finished: after 2.3 loops, completedLoops is
// 2 and loop 2 is written at frac 1.
void CompleteNow(TweenCore& c) {
    if (c.finished()) return;
    if (!c.forever()) {
        Goto(c, c.End());
        return;
    }
    if (!c.started) Goto(c, c.delay);
    if (c.killed) return;
    ApplyAt(c, 1.0f, c.completedLoops);
    Finish(c);
}

void KillNow(TweenCore& c, bool complete) {
    if (c.killed) return;
    if (complete) CompleteNow(c);
    // Completing has normally run onKill already, and NotifyKill then does nothing. The flag is
    // set first so that a Kill from within onKill returns at once.
    c.killed = true;
    NotifyKill(c);
}

// Makes a core and registers it with the subsystem, or returns nullptr when no engine runs;
// callers then return an empty handle. A duration that is negative, infinite or not a number
// becomes 0, which ends the tween on its first step after the delay.
std::shared_ptr<TweenCore> NewCore(float duration) {
    TweenSubsystem* m = Manager(true);
    if (!m) {
        engine::Debug::LogError("Tween: no engine is running; the tween is ignored");
        return nullptr;
    }
    auto c = std::make_shared<TweenCore>();
    c->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    c->createdFrame = engine::Time::frameCount();
    c->createdFixedStep = engine::Time::fixedStepCount();
    m->Add(c);
    return c;
}

//-----------------------------------------------------------------------------
// [SECTION] Creation
//-----------------------------------------------------------------------------

template <class T>
T Snap(T v) {
    if constexpr (std::is_same_v<T, float>)
        return std::round(v);
    else
        return glm::round(v);
}

// Builds a tween over a getter and a setter. `start` fills the range when the tween begins and
// `apply` interpolates in it; both share the range through a shared_ptr because each closure is
// stored separately.
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = NewCore(duration);
    if (!core) return {};
    if (!get || !set) {
        engine::Debug::LogError("Tween: a value tween needs both a getter and a setter; ignored");
        // The core is already in the subsystem's list; marked as killed, it is removed by the next
        // Step.
        core->killed = core->killNotified = true;
        return {};
    }
    struct Range {
        T from{}, to{};
    };
    auto range = std::make_shared<Range>();
    // Capturing the shared_ptr instead would make the core own itself and never be freed.
    TweenCore* c = core.get();  // the core owns these functions, so it outlives them
    core->start = [range, get, end, c] {
        // `relative` is read here through the core, so SetRelative still counts after creation, up
        // to the moment the tween starts.
        range->from = get();
        range->to = c->relative ? range->from + end : end;
    };
    core->apply = [range, set, c](float share, int loop) {
        const T change = range->to - range->from;
        T v = range->from + change * share;
        // Each finished loop shifts the range by the whole change: from 0 to 10, loop 2 at share
        // 0.5 gives 5 + 20 = 25.
        if (c->loopType == LoopType::Incremental) v = v + change * float(loop);
        if (c->snapping) v = Snap(v);
        set(v);
    };
    return TweenAccess::Wrap(core);
}

}  // namespace

void InstallTweens(engine::Engine& engine) {
    if (engine.GetSubsystem<TweenSubsystem>()) return;
    engine.AddSubsystem(std::make_unique<TweenSubsystem>());
}

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeValue<float>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<engine::Vector2()> g, std::function<void(engine::Vector2)> s,
                engine::Vector2 end, float duration) {
    return MakeValue<engine::Vector2>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<engine::Vector3()> g, std::function<void(engine::Vector3)> s,
                engine::Vector3 end, float duration) {
    return MakeValue<engine::Vector3>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<engine::Vector4()> g, std::function<void(engine::Vector4)> s,
                engine::Vector4 end, float duration) {
    return MakeValue<engine::Vector4>(std::move(g), std::move(s), end, duration);
}

// Ease, loops and yoyo work as for value tweens, but relative, snapping and Incremental are
// handled in MakeValue's closures, so a custom `apply` has to deal with them itself, using the
// loop index it gets.
Tween Tween::Custom(float duration, std::function<void()> start, std::function<void(float, int)> apply) {
    auto core = NewCore(duration);
    if (!core) return {};
    core->start = std::move(start);
    core->apply = std::move(apply);
    return Tween(core);
}

// An empty tween whose duration is the wait. `fn` is stored as onComplete, so a later OnComplete
// on this handle replaces it; Kill() drops the call and Kill(true) makes it at once.
Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = NewCore(seconds);
    if (!core) return {};
    core->ease = Ease::Linear;
    core->unscaled = ignoreTimeScale;
    core->onComplete = std::move(fn);
    return Tween(core);
}

Sequence Tween::NewSequence() {
    // The length starts at 0 and grows as items are added.
    auto core = NewCore(0.0f);
    if (!core) return {};
    core->isSequence = true;
    core->ease = Ease::Linear;
    return Sequence(core);
}

//-----------------------------------------------------------------------------
// [SECTION] Settings and control
//-----------------------------------------------------------------------------

#define TWEEN_SET(body)                \
    if (core_ && !core_->finished()) { \
        body;                          \
    }                                  \
    return *this

// The setters do nothing on an empty handle or a finished tween but still return the handle, so
// chains need no checks. In a body passed to the macro, a comma outside parentheses would split
// the argument.
Tween& Tween::SetEase(Ease ease) { TWEEN_SET(core_->ease = ease); }
Tween& Tween::SetDelay(float seconds) {
    // Set the delay before adding the tween to a sequence: Adopt measures the child's length once,
    // at that moment.
    TWEEN_SET(core_->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_SET(core_->loops = loops < 0 ? -1 : std::max(1, loops); core_->loopType = type);
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) { TWEEN_SET(core_->unscaled = ignoreTimeScale); }
Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    TWEEN_SET(core_->update = type; core_->unscaled = ignoreTimeScale);
}
Tween& Tween::SetId(std::string id) { TWEEN_SET(core_->id = std::move(id)); }
Tween& Tween::SetTarget(const engine::Object* target) {
    // Passing null removes the link, so the tween then runs without watching any object.
    TWEEN_SET(core_->target = const_cast<engine::Object*>(target); core_->hasTarget = target != nullptr);
}
Tween& Tween::SetRelative(bool relative) { TWEEN_SET(core_->relative = relative); }
Tween& Tween::SetSnapping(bool snapping) { TWEEN_SET(core_->snapping = snapping); }
// Each event holds one callback; setting it again replaces the previous one.
Tween& Tween::OnStart(std::function<void()> fn) { TWEEN_SET(core_->onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { TWEEN_SET(core_->onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { TWEEN_SET(core_->onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { TWEEN_SET(core_->onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { TWEEN_SET(core_->onKill = std::move(fn)); }

#undef TWEEN_SET

void Tween::Kill(bool complete) {
    // A child cannot be killed or completed through its own handle; its sequence decides its time.
    if (core_ && !core_->inSequence) KillNow(*core_, complete);
}

void Tween::Complete() {
    if (core_ && !core_->inSequence) CompleteNow(*core_);
}

void Tween::Pause() {
    // Only Step looks at this flag, so a paused tween can still be completed or killed, and
    // pausing a child does not hold up its sequence.
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}

bool Tween::IsActive() const { return core_ && !core_->finished(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
// Includes the delay and counts only the time added by Step: it stays 0 for a child added before
// it ran, and Complete does not advance it.
float Tween::Elapsed() const { return core_ ? float(core_->elapsed) : 0.0f; }
float Tween::Duration() const { return core_ ? core_->duration : 0.0f; }
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
const std::string& Tween::id() const {
    static const std::string none;
    return core_ ? core_->id : none;
}

int Tween::Kill(const engine::Object* target, bool complete) {
    TweenSubsystem* m = Manager(false);
    if (!m || !target) return 0;
    // The predicate does the killing and ForEachLive counts the matches. Children of sequences are
    // skipped, so a sequence is found by its own target, not by those of its tweens.
    return m->ForEachLive([&](TweenCore& c) {
        if (!c.hasTarget || c.target.get() != target) return false;
        KillNow(c, complete);
        return true;
    });
}

int Tween::Kill(std::string_view id, bool complete) {
    TweenSubsystem* m = Manager(false);
    // Tweens without an id hold an empty string, so an empty search would match all of them.
    if (!m || id.empty()) return 0;
    return m->ForEachLive([&](TweenCore& c) {
        if (c.id != id) return false;
        KillNow(c, complete);
        return true;
    });
}

int Tween::KillAll(bool complete) {
    TweenSubsystem* m = Manager(false);
    if (!m) return 0;
    return m->ForEachLive([&](TweenCore& c) {
        KillNow(c, complete);
        return true;
    });
}

bool Tween::IsTweening(const engine::Object* target) {
    TweenSubsystem* m = Manager(false);
    return m && target &&
           m->ForEachLive([&](TweenCore& c) { return c.hasTarget && c.target.get() == target; }) > 0;
}

bool Tween::IsTweening(std::string_view id) {
    TweenSubsystem* m = Manager(false);
    return m && !id.empty() && m->ForEachLive([&](TweenCore& c) { return c.id == id; }) > 0;
}

int Tween::ActiveCount() {
    TweenSubsystem* m = Manager(false);
    return m ? m->ForEachLive([](TweenCore&) { return true; }) : 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Sequences
//-----------------------------------------------------------------------------

namespace {

// Takes `child` into the sequence `seq` at `at`; false (with an error line) when it cannot be.
bool Adopt(TweenCore& seq, const std::shared_ptr<TweenCore>& child, float at) {
    if (!child) return false;
    // The sequence must own the child's whole life from its first moment: a child already started
    // has taken its start values, and one in two sequences would be moved to two different times.
    if (child.get() == &seq || child->inSequence || child->started || child->finished()) {
        engine::Debug::LogError(
            "Tween sequence: a tween that already runs, has finished or belongs to a sequence cannot be "
            "added");
        return false;
    }
    child->inSequence = true;
    at = std::max(0.0f, at);
    seq.items.push_back({at, child, {}, false});
    // With delay 0.5, duration 1 and 2 loops the span is 2.5; placed at 3 it makes the sequence at
    // least 5.5 long. An item ending earlier leaves the length as it is.
    const float span = child->delay + child->duration * float(child->loopCount());
    seq.duration = std::max(seq.duration, at + span);
    seq.lastAt = at;
    return true;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // Items are accepted only until the sequence starts, because its length is used to work out
    // the loops. Appending places the tween at the current length: tweens of 1 s and 2 s start at
    // 0 and 1.
    if (core_ && !core_->started) Adopt(*core_, TweenAccess::Core(tween), core_->duration);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Starts together with the tween added last. Intervals and callbacks do not move that point:
    // after a 2 s tween at 0 and an interval of 1, a joined tween still starts at 0.
    if (core_ && !core_->started) Adopt(*core_, TweenAccess::Core(tween), core_->lastAt);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (core_ && !core_->started) Adopt(*core_, TweenAccess::Core(tween), atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is just extra length, so one at the end delays the completion or the next loop.
    if (core_ && !core_->started && std::isfinite(seconds)) core_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(core_ ? core_->duration : 0.0f, std::move(fn));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (!core_ || core_->started) return *this;
    atSeconds = std::max(0.0f, atSeconds);
    // An item without a tween is a callback. One placed beyond the current end lengthens the
    // sequence so that its time is reached.
    core_->items.push_back({atSeconds, nullptr, std::move(fn), false});
    core_->duration = std::max(core_->duration, atSeconds);
    return *this;
}

}  // namespace pkg
