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
struct RoutineState;

// A module's frame hooks. Each runs on the main thread at the named point of RunFrame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    // Step 1: turn queued device events into this frame's input state.
    virtual void BeginFrame() {}
    // Step 4, once per fixed step, after FixedUpdate and the routines waiting for a fixed step: the physics
    // step and its collision and trigger callbacks.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // Step 5, after Update, delayed calls and routines: tweens.
    virtual void AfterUpdate() {}
    // Step 8, after the destroy queue: visibility, UI layout and input routing, rendering, audio (in the order
    // of `order()`).
    virtual void EndFrame() {}
    // Scene loads: before the old scene's objects are destroyed, and after the new scene has woken up.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual int order() const { return 0; }  // lower runs first
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // asserts that an engine exists
    static bool Exists();

    // Runs one frame of `frameSeconds` (real seconds; game time advances by min(frame, 1/3 s) * timeScale):
    //  1. input events -> input state (Subsystem::BeginFrame)
    //  2. scene loads requested earlier complete (old objects destroyed, new ones awake and enabled)
    //  3. Start of components that have not started
    //  4. fixed steps while the accumulator holds fixedDeltaTime: FixedUpdate, routines waiting for a fixed
    //     step, Subsystem::FixedStep (physics and its callbacks)
    //  5. Update; delayed calls (Invoke) that are due; routines that are due; Subsystem::AfterUpdate (tweens)
    //  6. LateUpdate
    //  7. destroy queue flush (objects destroyed this frame and delayed destroys that are due)
    //  8. Subsystem::EndFrame (visibility, UI, render, audio)
    void RunFrame(float frameSeconds);
    // Deterministic helpers for tests: one frame of `seconds`; frames of `frameSeconds` until `seconds` pass.
    void Step(float seconds) { RunFrame(seconds); }
    void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);

    // ---- subsystems
    void AddSubsystem(std::unique_ptr<Subsystem> subsystem);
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

    // ---- internals used by GameObject, Component and the static facades
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, levelLoadTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        uint64_t frameCount = 0, fixedStepCount = 0;
        bool inFixedStep = false;
        double accumulator = 0;
    };
    Clock& clock() { return clock_; }

    void SyncActivation(GameObject& root);  // Awake/OnEnable/OnDisable to match the active state
    void SyncComponent(Component& c);
    void RequestDestroy(Object& object, float delaySeconds);
    void RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);
    void KeepAcrossLoads(GameObject& root);  // DontDestroyOnLoad

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);

    void AddInvoke(Component& owner, const std::string& op, double delay, double repeat);
    void CancelInvoke(Component& owner, const std::string* op);  // nullptr: all of the owner's
    bool IsInvoking(const Component& owner, const std::string* op) const;

private:
    struct Invocation;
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
    bool shutDown_ = false;
};

}  // namespace engine
