// The schedule of one frame, recorded whole: a subsystem in every slot (installed out of order, one of them
// lazily from inside a hook), components with every update hook, a routine, a delayed call, a scene load and
// destroys asked for at the start of the frame. Any reordering of RunFrame changes the sequence.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

void Log(const std::string& what) {
    if (g_events) g_events->push_back(what);
}

// A subsystem in one slot, recording the hook of its slot's phase (end-of-frame ones with the drawn flag).
class SlotRecorder : public Subsystem {
public:
    explicit SlotRecorder(FrameSlot slot) : slot_(slot) {}
    const char* name() const override { return FrameSlotName(slot_); }
    FrameSlot slot() const override { return slot_; }
    void BeginFrame() override {
        if (slot_ <= FrameSlot::UIInput) Log(name());
        if (slot_ == FrameSlot::UIInput && onBegin) onBegin();  // a button handler
    }
    void FixedStep(float) override {
        if (slot_ == FrameSlot::Physics) Log(name());
    }
    void AfterUpdate() override {
        if (slot_ >= FrameSlot::Navigation && slot_ <= FrameSlot::AdTimers) Log(name());
    }
    void EndFrame() override {
        if (slot_ >= FrameSlot::Visibility && slot_ <= FrameSlot::Audio)
            Log(std::string(name()) + (Engine::Current().frameDrawn() ? " drawn" : " undrawn"));
    }
    std::function<void()> onBegin;

private:
    FrameSlot slot_;
};

// Records its hooks as "<object>.<Hook>".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Called() { Note("Invoke"); }
    Routine AfterAFrame() {
        co_await NextFrame();
        Note("routine");
    }
    Routine AfterAFixedStep() {
        co_await NextFixedStep();
        Note("fixed routine");
    }
    void Note(const char* what) { Log(name() + "." + what); }
};
REFLECT(Recorder, OP(Called))

bool g_drawn = true;

// Builds the world, runs one set-up frame, then records one frame of one fixed step.
std::vector<std::string> RecordOneFrame(bool drawn) {
    std::vector<std::string> events;
    Engine engine;
    g_drawn = drawn;
    engine.SetDrawCheck([] { return g_drawn; });
    SceneManager::RegisterScene("FrameOrder.Next", -1, [](Scene&) {
        GameObject::Create("new")->AddComponent<Recorder>();
        Log("scene built");
    });
    // Installed out of slot order; AdTimers only once the first frame is under way.
    SlotRecorder* uiInput = nullptr;
    for (FrameSlot slot : {FrameSlot::Audio, FrameSlot::Tweens, FrameSlot::Physics, FrameSlot::Render,
                           FrameSlot::UIInput, FrameSlot::Navigation, FrameSlot::Visibility, FrameSlot::Input,
                           FrameSlot::UILayout, FrameSlot::Animation}) {
        auto s = std::make_unique<SlotRecorder>(slot);
        if (slot == FrameSlot::UIInput) uiInput = s.get();
        engine.AddSubsystem(std::move(s));
    }
    uiInput->onBegin = [&engine] {
        if (engine.subsystemNames().size() == 10)
            engine.AddSubsystem(std::make_unique<SlotRecorder>(FrameSlot::AdTimers));
    };

    GameObject* kept = GameObject::Create("kept");
    auto* keptRecorder = kept->AddComponent<Recorder>();
    DontDestroyOnLoad(kept);
    GameObject* clicked = GameObject::Create("clicked");
    clicked->AddComponent<Recorder>();
    DontDestroyOnLoad(clicked);
    GameObject::Create("old")->AddComponent<Recorder>();
    engine.Step(0.0f);  // the set-up frame: everything starts, AdTimers joins

    // What the recorded frame finds waiting: a load, a routine each for the next frame and the next fixed
    // step, a delayed call, and a click whose handler destroys an object.
    SceneManager::LoadScene("FrameOrder.Next");
    keptRecorder->StartRoutine(keptRecorder->AfterAFrame());
    keptRecorder->StartRoutine(keptRecorder->AfterAFixedStep());
    keptRecorder->Invoke("Called", 0.0f);
    uiInput->onBegin = [clicked] { Destroy(clicked); };
    g_events = &events;
    engine.Step(0.02f);
    g_events = nullptr;
    return events;
}

TEST(FrameOrderTest, OneFrameRunsEveryPhaseAndSlotInTheScheduleOfRunFrame) {
    testing_support::LogCapture log;
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "a drawn frame" : "a frame nobody draws");
        const std::string d = drawn ? " drawn" : " undrawn";
        const std::vector<std::string> expected = {
            // 1. begin frame (the handler destroys `clicked`)
            "Input", "UIInput",
            // 2. the scene load: the old scene goes, the new one is built and wakes
            "old.OnDisable", "old.OnDestroy", "scene built", "new.Awake", "new.OnEnable",
            // 3. Start
            "new.Start",
            // 4. one fixed step
            "kept.FixedUpdate", "clicked.FixedUpdate", "new.FixedUpdate", "kept.fixed routine", "Physics",
            // 5. Update, delayed calls, routines, after-update slots
            "kept.Update", "clicked.Update", "new.Update", "kept.Invoke", "kept.routine", "Navigation",
            "Animation", "Tweens", "AdTimers",
            // 6. LateUpdate
            "kept.LateUpdate", "clicked.LateUpdate", "new.LateUpdate",
            // 7. the destroy flush: what the handler destroyed goes in this same frame
            "clicked.OnDisable", "clicked.OnDestroy",
            // 8. end of frame
            "Visibility" + d, "UILayout" + d, "Render" + d, "Audio" + d};
        EXPECT_EQ(RecordOneFrame(drawn), expected);
    }
}

TEST(FrameOrderTest, SubsystemsRunInSlotOrderWhateverTheOrderOfInstallation) {
    Engine engine;
    for (FrameSlot slot : {FrameSlot::None, FrameSlot::Render, FrameSlot::Input, FrameSlot::Physics})
        engine.AddSubsystem(std::make_unique<SlotRecorder>(slot));
    EXPECT_EQ(engine.subsystemNames(), (std::vector<std::string>{"Input", "Physics", "Render", "None"}));
}

}  // namespace
