// Engine: the frame loop, lifecycle dispatch, update lists, routines scheduler, delayed calls, destroy queue
// and scene loading.
//
// [SECTION] Engine lifetime and the frame
// [SECTION] Lifecycle (activation, Start, update lists)
// [SECTION] Routines
// [SECTION] Delayed calls
// [SECTION] Destruction
// [SECTION] Scene loading
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "routine_state.h"
#include "scene_registry.h"

namespace engine {

namespace {
// Drives the game one frame at a time: RunFrame advances the clock, then runs loads, Start, fixed
// steps, Update, delayed calls, routines, LateUpdate and the destroy queue, with subsystem hooks
// in between. Activation changes go through SyncComponent, which calls the lifecycle hooks and
// enters started components in the update lists. Hooks may create, stop or destroy things while a
// list is being walked, so removals are mostly flagged first and cleaned up after the walk.
// Lifecycle hooks run inside Guarded, so one that throws is logged and the frame goes on. g_engine
// makes the single instance reachable through Current().
Engine* g_engine = nullptr;
RoutineState* g_currentRoutine = nullptr;

// Runs one hook and keeps exceptions inside the frame: the error is logged with the component's name.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError("{} of {} on '{}' threw: {}", hook, c.GetType().name, c.name(), e.what());
    } catch (...) {
        Debug::LogError("{} of {} on '{}' threw an unknown exception", hook, c.GetType().name, c.name());
    }
}

constexpr uint32_t kListHook[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};

// The fixed clock adds up float steps of fixedDeltaTime (0.02f is a little under 0.02), so five steps fall a
// few nanoseconds short of 0.1 s: a wait on that clock is due within this much of its time.
constexpr double kFixedClockSlack = 1e-6;
}  // namespace

const char* FrameSlotName(FrameSlot slot) {
    switch (slot) {
        case FrameSlot::Input: return "Input";
        case FrameSlot::UIInput: return "UIInput";
        case FrameSlot::Physics: return "Physics";
        case FrameSlot::Navigation: return "Navigation";
        case FrameSlot::Animation: return "Animation";
        case FrameSlot::Tweens: return "Tweens";
        case FrameSlot::AdTimers: return "AdTimers";
        case FrameSlot::Visibility: return "Visibility";
        case FrameSlot::UILayout: return "UILayout";
        case FrameSlot::Render: return "Render";
        case FrameSlot::Audio: return "Audio";
        case FrameSlot::None: return "None";
    }
    return "?";
}

struct Engine::Invocation {
    Ref<Component> target;
    Component* raw = nullptr;
    std::string op;
    double due = 0;
    double repeat = -1;       // < 0: once
    bool fixedClock = false;  // asked for inside a fixed step: `due` is on the fixed clock
    bool cancelled = false;
};

struct Engine::DeferredReparent {
    Ref<Transform> child;
    Ref<Transform> parent;
    bool toRoot = false;  // parent null on purpose (not destroyed meanwhile)
    bool worldPositionStays = true;
};

struct Engine::PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for a plain load
};

struct Engine::DelayedDestroy {
    Ref<Object> target;
    double due = 0;
    bool fixedClock = false;  // asked for inside a fixed step: `due` is on the fixed clock
};

namespace {
// Whether a time read from the clock a request was made on has reached `due`.
bool Reached(const Engine::Clock& c, bool fixedClock, double due) {
    return fixedClock ? c.fixedTime + kFixedClockSlack >= due : c.time >= due;
}
}  // namespace

// [SECTION] Engine lifetime and the frame -------------------------------------------------------------------

Engine::Engine() {
    assert(!g_engine && "Only one Engine may exist at a time (did a test forget to destroy the previous one?)");
    g_engine = this;
    active_ = std::make_unique<Scene>("Untitled", -1);
    active_->loaded_ = true;
    dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    dontDestroy_->loaded_ = true;
}

Engine::~Engine() {
    // Objects go first, while subsystems and Current() still work for their OnDisable and
    // OnDestroy; g_engine is cleared last.
    Shutdown();
    subsystems_.clear();
    routines_.clear();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
    assert(g_engine && "No Engine exists: create an engine::Engine before using objects, time or scenes");
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    if (subsystemLoopDepth_ > 0) {
        // A module installing itself from inside a subsystem hook: joins once the walk is over.
        pendingSubsystems_.push_back(std::move(subsystem));
        return;
    }
    subsystems_.push_back(std::move(subsystem));
    // By slot only: the order of installation never matters between slots.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](auto& a, auto& b) { return a->slot() < b->slot(); });
}

std::vector<std::string> Engine::subsystemNames() const {
    std::vector<std::string> names;
    for (auto& s : subsystems_) names.emplace_back(s->name());
    return names;
}

template <class F>
void Engine::ForEachSubsystem(F&& f) {
    // Growing the vector would invalidate the loop's iterators, so AddSubsystem parks newcomers
    // while the depth is above 0, and the outermost walk lets them in when it ends. One added in
    // BeginFrame misses that walk but gets the frame's later hooks.
    ++subsystemLoopDepth_;
    for (auto& s : subsystems_) f(*s);
    if (--subsystemLoopDepth_ == 0 && !pendingSubsystems_.empty()) {
        auto pending = std::move(pendingSubsystems_);
        pendingSubsystems_.clear();
        for (auto& p : pending) AddSubsystem(std::move(p));
    }
}

std::vector<Scene*> Engine::loadedScenes() { return {active_.get(), dontDestroy_.get()}; }

// For example, 1 s at 0.3 s per frame gives 3.33 + 0.5, cut to 3 frames.
void Engine::RunFor(float seconds, float frameSeconds) {
    // Count frames up front so rounding never adds or drops one.
    int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) RunFrame(frameSeconds);
}

void Engine::RunFrame(float frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    ++frameDepth_;
    Clock& c = clock_;
    c.frameCount++;
    c.unscaledDeltaTime = frameSeconds;
    c.unscaledTime += frameSeconds;
    c.realtime += frameSeconds;
    c.deltaTime = std::min(frameSeconds, Time::kMaximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;

    // 1. Begin frame [Input, UIInput]: device events become this frame's input state, then pointers are
    //    routed to the UI as it was last drawn. Button handlers run here, so anything they destroy is
    //    flushed in phase 7 of this same frame and gets no Update after the click.
    ForEachSubsystem([](Subsystem& s) { s.BeginFrame(); });

    // 2. Scene loads requested earlier: the old scene is destroyed, the new one built, awake and enabled.
    CompleteLoads();

    // 3. Start of every component enabled since the last frame (and of those their Start creates).
    RunStarts();

    // 4. Fixed steps [Physics], as many as the accumulated game time holds: FixedUpdate, routines waiting
    //    for a fixed step, then the physics step with its collision and trigger callbacks. Time reads the
    //    fixed clock meanwhile, and waits and delayed calls asked for here are due on it.
    c.accumulator += c.deltaTime;
    while (c.fixedDeltaTime > 0 && c.accumulator >= c.fixedDeltaTime - 1e-9) {
        c.accumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.fixedStepCount++;
        c.inFixedStep = true;
        RunList(1);
        ResumeRoutines(true);
        ForEachSubsystem([&](Subsystem& s) { s.FixedStep(c.fixedDeltaTime); });
        c.inFixedStep = false;
    }

    // 5. Update, then delayed calls that are due, then routines that are due, then the after-update slots
    //    [Navigation, Animation, Tweens, AdTimers].
    RunList(0);
    RunInvokes();
    ResumeRoutines(false);
    ForEachSubsystem([](Subsystem& s) { s.AfterUpdate(); });

    // 6. LateUpdate (cameras follow what moved).
    RunList(2);

    // 7. Destroy queue: everything destroyed so far this frame, and delayed destroys that are due. Last of
    //    the game code, so a destroy asked for anywhere above takes effect in the same frame.
    FlushDestroyQueue();

    // 8. End of frame [Visibility, UILayout, Render, Audio]. Whether the frame will be drawn is decided once
    //    here; the slots always run (UI layout serves next frame's hit tests either way).
    frameDrawn_ = drawCheck_ ? drawCheck_() : true;
    ForEachSubsystem([](Subsystem& s) { s.EndFrame(); });
    --frameDepth_;
}

size_t Engine::objectCount() const {
    size_t n = 0;
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        ++n;
        for (auto& c : g.children()) walk(*c);
    };
    for (auto& r : active_->roots_) walk(*r);
    for (auto& r : dontDestroy_->roots_) walk(*r);
    return n;
}

size_t Engine::routineCount() const {
    // Dead states stay in routines_ until ResumeRoutines prunes them, so they are not counted.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    std::vector<Component*> all;
    for (Scene* s : loadedScenes())
        for (auto& r : s->roots_) {
            std::function<void(GameObject&)> walk = [&](GameObject& g) {
                for (auto& c : g.components_) all.push_back(c.get());
                for (auto& ch : g.children_) walk(*ch);
            };
            walk(*r);
        }
    for (Component* c : all)
        if (c->awoken_) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    for (Scene* s : {active_.get(), dontDestroy_.get()}) {
        while (!s->roots_.empty()) DestroyTreeNow(*s->roots_.back());
    }
}

// [SECTION] Lifecycle --------------------------------------------------------------------------------------

void Engine::EndTreeWalk() {
    assert(treeWalkDepth_ > 0 && "EndTreeWalk without BeginTreeWalk");
    if (--treeWalkDepth_ > 0 || deferredReparents_.empty()) return;
    std::vector<DeferredReparent> pending = std::move(deferredReparents_);
    deferredReparents_.clear();
    for (DeferredReparent& r : pending) {
        Transform* child = r.child.get();
        Transform* parent = r.parent.get();
        if (!child || (!r.toRoot && !parent)) continue;  // one of them was destroyed meanwhile
        child->SetParent(parent, r.worldPositionStays);
    }
}

bool Engine::DeferReparent(Transform& child, Transform* newParent, bool worldPositionStays) {
    if (treeWalkDepth_ == 0) return false;
    deferredReparents_.push_back({Ref<Transform>(&child), Ref<Transform>(newParent), newParent == nullptr,
                                  worldPositionStays});
    return true;
}

void Engine::EndBatch() {
    assert(batchDepth_ > 0 && "EndBatch without BeginBatch");
    if (--batchDepth_ > 0) return;
    // Wake what the batch created, in creation order. Waking may create more (and queue it again).
    for (size_t i = 0; i < batchActivations_.size(); ++i) {
        // Looked up by index on each round, since waking may append to this vector, and an object
        // may be destroyed before its turn.
        GameObject* g = batchActivations_[i].get();
        if (g) SyncActivation(*g);
    }
    batchActivations_.clear();
}

void Engine::SyncActivation(GameObject& root) {
    if (batchDepth_ > 0) {
        batchActivations_.emplace_back(&root);
        return;
    }
    ++syncDepth_;
    // Components first (Awake, OnEnable in order), then the children.
    for (size_t i = 0; i < root.components_.size(); ++i) SyncComponent(*root.components_[i]);
    if (!root.activeInHierarchy_) {
        for (size_t i = 0; i < root.components_.size(); ++i) {
            Component& c = *root.components_[i];
            if (c.routineCount_ > 0) StopAllRoutines(c);
        }
    }
    if (!root.children_.empty()) {
        // The children as they were: a hook may re-parent one (the rest must not shift past the walk), and
        // a child moved elsewhere is still brought to its new state. Nothing is deleted during a sync
        // (destruction waits for the flush; a scene load asked for now waits for the next frame).
        std::vector<GameObject*> children;
        children.reserve(root.children_.size());
        for (auto& child : root.children_) children.push_back(child.get());
        for (GameObject* child : children) SyncActivation(*child);
    }
    --syncDepth_;
}

// Compares the state the component should have with enabledState_, which records that OnEnable was
// called and OnDisable not yet, and calls the hook that closes the gap. Calling it again without a
// change does nothing.
void Engine::SyncComponent(Component& c) {
    GameObject* g = c.gameObject_;
    if (!g || !c.alive()) return;
    if (batchDepth_ > 0) {
        batchActivations_.emplace_back(g);
        return;
    }
    if (g->activeInHierarchy_ && !c.awoken_) {
        // Set before the call, so Awake runs once even if it throws or leads back here. It also
        // runs for a disabled component on an active object.
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    bool should = g->activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroyRequested();
    if (should && !c.enabledState_) {
        c.enabledState_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.enabledState_) return;  // OnEnable disabled it again
        // A component that has not started goes through RunStarts, so it gets no Update before
        // Start; one that has joins the lists at once.
        if (c.started_) {
            AddToLists(c);
        } else if (!c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    } else if (!should && c.enabledState_) {
        c.enabledState_ = false;
        RemoveFromLists(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Calls Start on queued components, then lets them into the update lists. The limit of 16 rounds
// ends a chain of Starts that keep creating components; what is left stays in startQueue_ for the
// next frame.
void Engine::RunStarts() {
    // Components created by a Start also start in this frame.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            // If it was disabled while waiting, SyncComponent queues it again on the next enable,
            // because startQueued_ has just been cleared.
            if (c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
            if (c->enabledState_) AddToLists(*c);
        }
    }
}

void Engine::AddToLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (!(c.hooks_ & kListHook[l]) || c.listIndex_[l] >= 0) continue;
        c.listIndex_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void Engine::RemoveFromLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        int i = c.listIndex_[l];
        if (i < 0) continue;
        // Leaves a hole instead of erasing, since RunList may be walking this list; the other
        // indexes stay right until CompactList runs.
        lists_[l][i] = nullptr;
        listHoles_[l] = true;
        c.listIndex_[l] = -1;
    }
}

void Engine::RunList(int l) {
    // Components added during the loop are appended and run from the next loop on.
    const size_t n = lists_[l].size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lists_[l][i];
        // A hole means the component was removed, perhaps earlier in this same pass. If it was
        // enabled again it now sits past n and waits for the next pass.
        if (!c) continue;
        switch (l) {
            case 0: Guarded(*c, "Update", [&] { c->Update(); }); break;
            case 1: Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); }); break;
            default: Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); }); break;
        }
    }
    if (listHoles_[l]) CompactList(l);
}

// Closes the holes in place and keeps the order: A, hole, B becomes A, B, and B's index drops from
// 2 to 1.
void Engine::CompactList(int l) {
    auto& v = lists_[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r]) continue;
        v[r]->listIndex_[l] = static_cast<int>(w);
        v[w++] = v[r];
    }
    v.resize(w);
    listHoles_[l] = false;
}

// [SECTION] Routines ---------------------------------------------------------------------------------------

RoutineState* CurrentRoutineState() {
    assert(g_currentRoutine && "co_await of an engine wait outside a routine started with StartRoutine");
    return g_currentRoutine;
}

// ResumeOne resumes the leaf, while KillRoutine destroys the root.
void RoutineSetLeaf(RoutineState* s, std::coroutine_handle<> leaf) { s->leaf = leaf; }

void RoutineWaitSeconds(RoutineState* s, double seconds, bool realtime) {
    const Engine::Clock& c = Engine::Current().clock();
    s->wait = realtime ? RoutineState::WaitKind::Realtime : RoutineState::WaitKind::Seconds;
    // A game-time wait runs on the clock it was set from: inside a fixed step that is the fixed clock, which
    // lags game time by up to one step, so measuring it on game time would resume a step early.
    s->fixedClock = !realtime && c.inFixedStep;
    s->until = (realtime ? c.realtime : s->fixedClock ? c.fixedTime : c.time) + seconds;
    s->frameStamp = c.frameCount;
}

void RoutineWaitFrame(RoutineState* s) {
    s->wait = RoutineState::WaitKind::Frame;
    s->frameStamp = Engine::Current().clock().frameCount;
}

void RoutineWaitFixedStep(RoutineState* s) {
    s->wait = RoutineState::WaitKind::FixedStep;
    // A wait begun during step 7 ends in step 8, as ResumeRoutines asks for a higher count than
    // this stamp.
    s->fixedStamp = Engine::Current().clock().fixedStepCount;
    s->frameStamp = Engine::Current().clock().frameCount;
}

// Until ends when pred returns true, While when it returns false. Here pred is only stored; its
// first test comes in a later frame.
void RoutineWaitPredicate(RoutineState* s, std::function<bool()> pred, bool whileTrue) {
    s->wait = whileTrue ? RoutineState::WaitKind::While : RoutineState::WaitKind::Until;
    s->pred = std::move(pred);
    s->frameStamp = Engine::Current().clock().frameCount;
}

void RoutineFinished(RoutineState* s) { s->finished = true; }
void RoutineFailed(RoutineState* s) {
    if (s) s->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to get at its type. Returning normally then takes the coroutine to its final
        // suspend point, so nothing escapes through resume() into the frame loop.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("A routine threw: {}", e.what());
    } catch (...) {
        Debug::LogError("A routine threw an unknown exception");
    }
}

// The owner's object must be active, but the component itself may be disabled.
RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    GameObject* g = owner.gameObject();
    if (!g || !g->activeInHierarchy() || !owner.alive()) {
        Debug::LogError("Routine couldn't be started because the object '{}' is inactive", owner.name());
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = nextRoutineId_++;
    state->owner = &owner;
    state->root = routine.Release();
    state->leaf = state->root;
    // Stays valid if the routine starts others, because routines_ holds pointers and its entries
    // are pruned in ResumeRoutines, not here.
    RoutineState& s = *state;
    routines_.push_back(std::move(state));
    owner.routineCount_++;
    ResumeOne(s);  // runs at once up to the first wait
    return RoutineHandle{s.id};
}

void Engine::ResumeOne(RoutineState& s) {
    // Saved because a routine can start another from inside its own run; the outer one must be
    // current again afterwards.
    RoutineState* previous = g_currentRoutine;
    g_currentRoutine = &s;
    s.running = true;
    s.wait = RoutineState::WaitKind::None;
    s.pred = nullptr;
    s.leaf.resume();
    s.running = false;
    g_currentRoutine = previous;
    // A stop requested during resume() could only set dead; running is false by now, so
    // KillRoutine can destroy the frame.
    if (s.finished || s.dead) KillRoutine(s);
}

// Marks the routine dead and lowers the owner's count just once, then destroys the coroutine frame
// unless it is executing. A routine that stops itself is therefore finished off by ResumeOne after
// it suspends. The state object stays in routines_ until ResumeRoutines prunes it.
void Engine::KillRoutine(RoutineState& s) {
    if (!s.dead) {
        s.dead = true;
        if (s.owner) s.owner->routineCount_--;
    }
    if (s.running) return;  // the frame is on the stack: destroyed when it suspends
    if (s.root) {
        s.root.destroy();
        s.root = {};
    }
    s.pred = nullptr;
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id && r->owner == &owner && !r->dead) KillRoutine(*r);
}

void Engine::StopAllRoutines(Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner && !r->dead) KillRoutine(*r);
}

void Engine::ResumeRoutines(bool fixedStep) {
    using K = RoutineState::WaitKind;
    const Clock& c = clock_;
    const size_t n = routines_.size();  // routines started now wait for the next pass
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.dead || s.running) continue;
        bool due = false;
        if (fixedStep) {
            due = s.wait == K::FixedStep && s.fixedStamp < c.fixedStepCount;
        } else if (s.frameStamp < c.frameCount) {
            switch (s.wait) {
                case K::Seconds: due = Reached(c, s.fixedClock, s.until); break;
                case K::Realtime: due = c.realtime >= s.until; break;
                case K::Frame:
                case K::None: due = true; break;
                case K::Until: due = !s.pred || s.pred(); break;
                case K::While: due = !s.pred || !s.pred(); break;
                case K::FixedStep: break;
            }
        }
        if (due) ResumeOne(s);
    }
    if (!fixedStep || routines_.size() > 64) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](auto& r) { return r->dead && !r->running; }),
                        routines_.end());
    }
}

// [SECTION] Delayed calls ----------------------------------------------------------------------------------

void Engine::AddInvoke(Component& owner, const std::string& op, double delay, double repeat) {
    const OpInfo* info = owner.GetType().FindOp(op, 0);
    if (!info) {
        Debug::LogError("Invoke: {} on '{}' has no operation '{}' taking no arguments", owner.GetType().name,
                        owner.name(), op);
        return;
    }
    Invocation inv;
    inv.target = Ref<Component>(&owner);
    inv.raw = &owner;
    inv.op = op;
    inv.fixedClock = clock_.inFixedStep;
    inv.due = (inv.fixedClock ? clock_.fixedTime : clock_.time) + std::max(0.0, delay);
    inv.repeat = repeat;
    invokes_.push_back(std::move(inv));
    owner.invokeCount_++;
}

// A null op means all of the owner's calls. Entries are flagged, not erased, as RunInvokes may be
// in the middle of the list.
void Engine::CancelInvoke(Component& owner, const std::string* op) {
    for (auto& inv : invokes_) {
        if (inv.cancelled || inv.raw != &owner || (op && inv.op != *op)) continue;
        inv.cancelled = true;
        owner.invokeCount_--;
    }
}

bool Engine::IsInvoking(const Component& owner, const std::string* op) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.raw == &owner && (!op || inv.op == *op)) return true;
    return false;
}

void Engine::RunInvokes() {
    const size_t n = invokes_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) {
            any = true;
            continue;
        }
        Component* target = invokes_[i].target.get();
        if (!target) {
            invokes_[i].cancelled = true;
            any = true;
            continue;
        }
        if (!Reached(clock_, invokes_[i].fixedClock, invokes_[i].due)) continue;
        // Copy what the call needs: the call may add invocations (and reallocate the list).
        std::string op = invokes_[i].op;
        if (invokes_[i].repeat < 0) {
            invokes_[i].cancelled = true;
            target->invokeCount_--;
            any = true;
        } else {
            // One call per frame at most; a long frame catches up over the next frames.
            invokes_[i].due += invokes_[i].repeat > 0 ? invokes_[i].repeat : 1e-9;
        }
        if (const OpInfo* info = target->GetType().FindOp(op, 0))
            Guarded(*target, op.c_str(), [&] { info->call(static_cast<Object*>(target), nullptr); });
    }
    if (any)
        invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }),
                       invokes_.end());
}

// [SECTION] Destruction ------------------------------------------------------------------------------------

void Engine::RequestDestroy(Object& object, float delaySeconds) {
    if (dynamic_cast<Transform*>(&object) && !dynamic_cast<GameObject*>(&object)) {
        auto& t = static_cast<Transform&>(object);
        if (t.gameObject() && t.gameObject()->transform() == &t) {
            Debug::LogError("Destroying the Transform of '{}' is not allowed; destroy the game object instead",
                            t.name());
            return;
        }
    }
    if (delaySeconds > 0) {
        const bool fixedClock = clock_.inFixedStep;
        const double now = fixedClock ? clock_.fixedTime : clock_.time;
        delayedDestroys_.push_back({Ref<Object>(&object), now + delaySeconds, fixedClock});
        return;
    }
    if (object.destroyRequested()) return;
    object.MarkDestroyRequested();
    destroyQueue_.emplace_back(&object);
}

void Engine::FlushDestroyQueue() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            if (!d.target || !Reached(clock_, d.fixedClock, d.due)) continue;
            Object* o = d.target.get();
            d.target.reset();
            if (!o->destroyRequested()) {
                o->MarkDestroyRequested();
                destroyQueue_.emplace_back(o);
            }
        }
        delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                              [](auto& d) { return !d.target; }),
                               delayedDestroys_.end());
    }
    // OnDestroy may destroy more: keep flushing until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue)
            if (Object* o = ref.get()) DestroyNow(*o);
    }
}

void Engine::DestroyNow(Object& object) {
    if (auto* g = dynamic_cast<GameObject*>(&object))
        DestroyTreeNow(*g);
    else if (auto* c = dynamic_cast<Component*>(&object))
        DestroyComponentNow(*c);
}

// Takes the component out of everything that could call it later. Without this before Kill, lists_
// would keep raw pointers to freed components.
void Engine::ForgetComponent(Component& c) {
    RemoveFromLists(c);
    if (c.routineCount_ > 0) StopAllRoutines(c);
    if (c.invokeCount_ > 0) CancelInvoke(c, nullptr);
}

namespace {
bool InTree(const GameObject* g, const GameObject& root) {
    for (; g; g = g->parent())
        if (g == &root) return true;
    return false;
}
}  // namespace

void Engine::DestroyTreeNow(GameObject& root) {
    using Stage = GameObject::DestroyStage;
    if (!root.alive() || root.destroyStage_ != Stage::None) return;
    ++destroyDepth_;
    // The hooks below may re-parent: an object moved out of the tree before its own OnDestroy lives on where
    // it is now; one created in the tree or moved into it joins the next pass. Nothing is deleted until the
    // end, so the raw pointers stay good.
    std::vector<GameObject*> met;  // every object collected, in tree order
    std::vector<GameObject*> pass;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        if (g.destroyStage_ == Stage::None) {
            g.destroyStage_ = Stage::Collected;
            g.MarkDestroyRequested();
            pass.push_back(&g);
        }
        for (auto& c : g.children_) collect(*c);
    };
    for (;;) {
        pass.clear();
        collect(root);
        if (pass.empty()) break;
        met.insert(met.end(), pass.begin(), pass.end());
        // OnDisable of everything first, then OnDestroy, while the whole tree is still intact.
        for (GameObject* g : pass) {
            if (!InTree(g, root)) continue;
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component& c = *g->components_[i];
                c.MarkDestroyRequested();
                if (c.enabledState_) {
                    c.enabledState_ = false;
                    RemoveFromLists(c);
                    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
                }
            }
        }
        for (GameObject* g : pass) {
            if (!InTree(g, root)) continue;
            g->destroyStage_ = Stage::Dying;  // from here on it cannot leave the tree
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component& c = *g->components_[i];
                c.MarkDestroyRequested();
                ForgetComponent(c);
                if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
        }
    }
    // What is still in the tree goes; what the hooks took out of it is alive again.
    std::vector<GameObject*> survivors;
    for (GameObject* g : met) {
        if (InTree(g, root)) {
            for (auto& c : g->components_) {
                ForgetComponent(*c);
                c->Kill();
            }
            g->Kill();
        } else {
            g->destroyStage_ = Stage::None;
            g->destroyRequested_ = false;
            for (auto& c : g->components_) c->destroyRequested_ = false;
            survivors.push_back(g);
        }
    }
    auto& owner = root.parent_ ? root.parent_->children_ : root.scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == &root; });
    if (it != owner.end()) owner.erase(it);  // deletes the tree
    // The survivors were disabled with the tree: enable them again where they are now.
    for (GameObject* g : survivors) SyncActivation(*g);
    --destroyDepth_;
}

// Takes one component through the steps DestroyTreeNow uses for a tree. ForgetComponent runs again
// after OnDestroy to clear what that hook started.
void Engine::DestroyComponentNow(Component& c) {
    if (!c.alive()) return;
    GameObject* g = c.gameObject_;
    if (c.enabledState_) {
        c.enabledState_ = false;
        RemoveFromLists(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    ForgetComponent(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    ForgetComponent(c);
    c.Kill();
    if (!g) return;
    auto& v = g->components_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; });
    if (it != v.end()) v.erase(it);
}

// [SECTION] Scene loading ----------------------------------------------------------------------------------

void Engine::KeepAcrossLoads(GameObject& root) {
    if (root.scene_ == dontDestroy_.get()) return;
    if (root.destroyStage_ == GameObject::DestroyStage::Dying) {
        Debug::LogError("DontDestroyOnLoad: '{}' is being destroyed; keep it before destroying it", root.name());
        return;
    }
    Scene* from = root.scene_;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == &root; });
    if (it == from->roots_.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots_.erase(it);
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
        g.scene_ = dontDestroy_.get();
        for (auto& c : g.children_) setScene(*c);
    };
    setScene(*owned);
    dontDestroy_->roots_.push_back(std::move(owned));
}

// Only queues the name. CompleteLoads does the work ahead of the Start step, so the old scene
// isn't torn down under the caller.
void Engine::RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    if (!SceneRegistry::Find(name)) {
        Debug::LogError("Scene '{}' couldn't be loaded: it is not registered", name);
        return;
    }
    pendingLoads_.push_back({name, std::move(op)});
}

void Engine::CompleteLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> still;
    std::vector<PendingLoad> pending;
    // Swapped out because PerformLoad can lead to new RequestLoad calls, which would change the
    // list during the loop.
    pending.swap(pendingLoads_);
    for (auto& p : pending) {
        if (!p.op) {
            PerformLoad(p.name);
            continue;
        }
        // A background load takes a few frames to reach 0.9, then waits for permission to activate.
        p.op->progress = std::min(0.9f, p.op->progress + 0.3f);
        // From 0 the progress goes 0.3, 0.6, 0.9, so an allowed load is performed on the third
        // pass; the 1e-6 absorbs float rounding. Without permission it stays at 0.9 and is tried
        // again each frame.
        if (p.op->progress >= 0.9f - 1e-6f && p.op->allowSceneActivation) {
            PerformLoad(p.name);
            p.op->progress = 1.0f;
            p.op->isDone = true;
            p.op->completed(p.op.get());
        } else {
            still.push_back(std::move(p));
        }
    }
    for (auto& p : pendingLoads_) still.push_back(std::move(p));  // requested during a load
    pendingLoads_ = std::move(still);
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!SceneRegistry::Find(name)) {
        Debug::LogError("Scene '{}' couldn't be loaded: it is not registered", name);
        return false;
    }
    if (frameDepth_ > 0 || syncDepth_ > 0 || destroyDepth_ > 0 || treeWalkDepth_ > 0) {
        // Loading now would delete the objects whose code is on the stack.
        Debug::LogWarning("LoadSceneNow('{}') called while the engine runs a frame or walks the object tree; "
                          "the load completes at the start of the next frame (use SceneManager::LoadScene)",
                          name);
        RequestLoad(name, nullptr);
        return true;
    }
    PerformLoad(name);
    return true;
}

void Engine::PerformLoad(const std::string& name) {
    const SceneRegistry::Entry* entry = SceneRegistry::Find(name);
    if (!entry) return;
    ++destroyDepth_;
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneUnloading(*active_); });
    while (!active_->roots_.empty()) DestroyTreeNow(*active_->roots_.back());
    std::string previous = active_->name();
    active_ = std::make_unique<Scene>(entry->name, entry->buildIndex);
    sceneHistory_.push_back(entry->name);
    BeginBatch();
    try {
        entry->builder(*active_);
    } catch (const std::exception& e) {
        Debug::LogError("Building scene '{}' failed: {}", name, e.what());
    }
    active_->loaded_ = true;
    EndBatch();
    clock_.levelLoadTime = clock_.time;
    SceneManager::activeSceneChanged()(previous, *active_);
    SceneManager::sceneLoaded()(*active_);
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneLoaded(*active_); });
    --destroyDepth_;
}

}  // namespace engine
