// Engine: owns the scenes, the clock, the update lists, routines, delayed calls and the destroy queue, and
// runs one frame in the fixed order of RunFrame. One Engine exists at a time; static APIs (Time,
// GameObject::Find, SceneManager, Destroy, ...) act on it. Subsystems (input, physics, navigation, rendering,
// UI, audio, tweens) plug into the frame through the Subsystem hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

class Component;
class GameObject;
class Object;
class SceneManager;
class Time;
class Transform;
struct RoutineState;

// The named places of RunFrame where subsystems run, in the order they run. Each subsystem sits in one slot;
// within a phase (BeginFrame, FixedStep, AfterUpdate, EndFrame) subsystems run in slot order, so the order
// never depends on which module happened to be installed first (modules install themselves lazily).
// A subsystem's hooks of other phases run at its slot's place too (the renderer records fixed-step poses
// after physics, fixed-step tweens run after physics).
enum class FrameSlot : uint8_t {
    // begin frame (phase 1)
    Input,    // device events -> this frame's input state
    UIInput,  // pointer routing and button handlers, against the last drawn layout
    // fixed step (phase 4, after FixedUpdate and the routines waiting for a fixed step)
    Physics,  // the physics step, then collision and trigger callbacks
    // after update (phase 5, after Update, delayed calls and routines)
    Navigation,  // agents move along their paths
    Animation,   // animators sample their clips
    Tweens,      // tweens advance (they may move what animation posed)
    AdTimers,    // ad callbacks and timers of the ad networks
    // end of frame (phase 8, after the destroy flush)
    Visibility,  // which renderers the cameras see
    UILayout,    // canvas layout, selectable colours, the UI draw list
    Render,      // the 3D frame, then the UI draw list on top
    Audio,       // listener and sources follow this frame's positions
    // No frame hooks: registries and lifetime trackers that only hold state or react to scene loads.
    None,
};
const char* FrameSlotName(FrameSlot slot);

// A module's frame hooks. Each runs on the main thread at the place of RunFrame its slot names.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    // Where this subsystem's hooks run (FrameSlot::None: it has no frame hooks).
    virtual FrameSlot slot() const { return FrameSlot::None; }
    // Phase 1: turn queued device events into this frame's input state; route pointers to the UI.
    virtual void BeginFrame() {}
    // Phase 4, once per fixed step, after FixedUpdate and the routines waiting for a fixed step: the physics
    // step and its collision and trigger callbacks.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // Phase 5, after Update, delayed calls and routines: navigation, animation, tweens, ad timers.
    virtual void AfterUpdate() {}
    // Phase 8, after the destroy queue: visibility, UI layout, render, audio. Engine::frameDrawn() says
    // whether anybody will see this frame (work that only feeds the picture may be skipped when not).
    virtual void EndFrame() {}
    // Scene loads: before the old scene's objects are destroyed, and after the new scene has woken up.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // asserts that an engine exists
    static bool Exists();

    // Runs one frame of `frameSeconds` (real seconds; game time advances by min(frame, 1/3 s) * timeScale).
    // The whole schedule of a frame, and the only place it is decided (slots in brackets):
    //  1. begin frame: input events -> input state [Input]; pointer routing and button handlers against the
    //     last drawn layout [UIInput], so what a handler destroys is gone by the end of this frame
    //  2. scene loads requested earlier complete (old objects destroyed, new ones awake and enabled)
    //  3. Start of components that have not started
    //  4. fixed steps while the accumulator holds fixedDeltaTime: FixedUpdate, routines waiting for a fixed
    //     step, then [Physics] (the step and its collision and trigger callbacks)
    //  5. Update; delayed calls (Invoke) that are due; routines that are due; then [Navigation],
    //     [Animation], [Tweens], [AdTimers]
    //  6. LateUpdate
    //  7. destroy queue flush (objects destroyed this frame and delayed destroys that are due)
    //  8. end of frame: [Visibility], [UILayout], [Render], [Audio]
    void RunFrame(float frameSeconds);
    // Deterministic helpers for tests: one frame of `seconds`; frames of `frameSeconds` until `seconds` pass.
    void Step(float seconds) { RunFrame(seconds); }
    void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);

    // ---- subsystems
    // Installs a subsystem; it runs at its slot from the next phase on (at once when installed between
    // frames). Installing from inside a hook waits until the hook's walk is over.
    void AddSubsystem(std::unique_ptr<Subsystem> subsystem);
    // The installed subsystems' names in the order they run ("Input", "UIInput", ...).
    std::vector<std::string> subsystemNames() const;

    // Whether the frame being run will be drawn for somebody (a window, a screenshot). Decided once per
    // frame, just before the end-of-frame phase, by the draw check; true when no check is set.
    bool frameDrawn() const { return frameDrawn_; }
    // The check that decides frameDrawn() (nullptr: every frame is drawn). The renderer sets it.
    void SetDrawCheck(bool (*willDraw)()) { drawCheck_ = willDraw; }

    template <class T>
    T* GetSubsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        for (auto& s : pendingSubsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- scenes
    Scene& activeScene() { return *active_; }
    Scene& dontDestroyScene() { return *dontDestroy_; }
    std::vector<Scene*> loadedScenes();
    // Loads a scene right now (tests and the first scene of a run). Unknown names log an error.
    bool LoadSceneNow(const std::string& name);
    const std::vector<std::string>& sceneHistory() const { return sceneHistory_; }

    // ---- construction batches: while one is open, Awake/OnEnable of new or activated objects wait until
    // the outermost batch closes (scene builders and prefabs fill fields before anything wakes).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    // Runs OnApplicationQuit on every component, then destroys every scene (the program's normal end).
    void Shutdown();

    // ---- counters (for the run report and the inspector)
    size_t objectCount() const;
    size_t routineCount() const;

    // ---- the clock (read-only; Time is the facade game code reads)
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, levelLoadTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        uint64_t frameCount = 0, fixedStepCount = 0;
        bool inFixedStep = false;
        double accumulator = 0;
    };
    const Clock& clock() const { return clock_; }

    // ---- routines and delayed calls of components (Component's StartRoutine, Invoke, ... call these)
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);

    void AddInvoke(Component& owner, const std::string& op, double delay, double repeat);
    void CancelInvoke(Component& owner, const std::string* op);  // nullptr: all of the owner's
    bool IsInvoking(const Component& owner, const std::string* op) const;

private:
    // Internals of the objects and facades: activation, destruction, loads and the writable clock.
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Time;
    friend void Destroy(Object* object, float delaySeconds);
    friend void DontDestroyOnLoad(GameObject* object);

    void SyncActivation(GameObject& root);  // Awake/OnEnable/OnDisable to match the active state
    void SyncComponent(Component& c);
    void RequestDestroy(Object& object, float delaySeconds);
    void RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);
    void KeepAcrossLoads(GameObject& root);  // DontDestroyOnLoad
    // Walks of the whole tree (GameObject::ForEachObject): re-parenting asked for meanwhile waits until the
    // outermost walk ends, so the walk meets every object once.
    void BeginTreeWalk() { ++treeWalkDepth_; }
    void EndTreeWalk();
    bool DeferReparent(Transform& child, Transform* newParent, bool worldPositionStays);

    struct Invocation;
    struct DeferredReparent;
    struct PendingLoad;
    struct DelayedDestroy;

    template <class F>
    void ForEachSubsystem(F&& f);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunStarts();
    void RunList(int list);
    void CompactList(int list);
    void RunInvokes();
    void ResumeRoutines(bool fixedStep);
    void ResumeOne(RoutineState& state);
    void KillRoutine(RoutineState& state);
    void FlushDestroyQueue();
    void DestroyNow(Object& object);
    void DestroyTreeNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    void CompleteLoads();
    void PerformLoad(const std::string& name);
    void ForgetComponent(Component& c);

    Clock clock_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<std::string> sceneHistory_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> pendingSubsystems_;  // added while the list was being walked
    int subsystemLoopDepth_ = 0;

    std::vector<Component*> lists_[3];  // Update, FixedUpdate, LateUpdate (nullptr slots are compacted)
    bool listHoles_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Invocation> invokes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<PendingLoad> pendingLoads_;

    int batchDepth_ = 0;
    std::vector<Ref<GameObject>> batchActivations_;
    int treeWalkDepth_ = 0;
    std::vector<DeferredReparent> deferredReparents_;
    int frameDepth_ = 0;    // inside RunFrame
    int syncDepth_ = 0;     // inside an activation sync
    int destroyDepth_ = 0;  // inside the destruction of a tree or a scene load
    bool frameDrawn_ = true;
    bool (*drawCheck_)() = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
