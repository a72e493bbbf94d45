// Lifecycle order of components: creation, activation cascades, Start before the first Update, structural
// changes during Update, and destruction at the end of the frame.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

// Records every notification it gets as "<name>.<Hook>".
class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* hook) {
        if (g_events) g_events->push_back(label + "." + hook);
    }
};

// Only overrides Start: never joins the update lists.
class StartOnly : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    Recorder* Add(GameObject* g, const std::string& label) {
        auto* r = g->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    testing_support::LogCapture log;
    std::vector<std::string> events;
    Engine engine;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject* g = GameObject::Create("a");
    auto* r = g->AddComponent<Recorder>();
    // Outside a scene build, waking happens as the component is added (its label is still the default).
    EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable"}));
    r->label = "a";
    engine.Step(0.02f);
    EXPECT_EQ(Take(), (Events{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    engine.Step(0.0f);  // a zero frame: no fixed step
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWakeOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    Add(child, "c");
    Add(parent, "p");
    engine.Step(0.01f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    engine.Step(0.0f);
    EXPECT_EQ(Take(), (Events{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, SetActiveCascadesEnableAndDisableOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    Add(mid, "m");
    Add(leaf, "l");
    engine.Step(0.01f);
    Take();

    root->SetActive(false);
    root->SetActive(false);  // no change: nothing more
    EXPECT_EQ(Take(), (Events{"m.OnDisable", "l.OnDisable"}));
    leaf->SetActive(false);  // already inactive in hierarchy: no callback
    EXPECT_TRUE(Take().empty());
    root->SetActive(true);  // leaf stays off by its own flag
    EXPECT_EQ(Take(), (Events{"m.OnEnable"}));
    leaf->SetActive(true);
    EXPECT_EQ(Take(), (Events{"l.OnEnable"}));
    engine.Step(0.0f);
    EXPECT_EQ(Take(), (Events{"m.Update", "l.Update", "m.LateUpdate", "l.LateUpdate"}));  // no second Start
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
    GameObject* g = GameObject::Create("g");
    engine.BeginBatch();
    auto* r = Add(g, "r");
    r->SetEnabled(false);
    engine.EndBatch();
    EXPECT_EQ(Take(), (Events{"r.Awake"}));
    engine.Step(0.01f);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    engine.Step(0.0f);
    EXPECT_EQ(Take(), (Events{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Adds a new recorder and destroys a victim during its Update.
class Mutator : public Component {
public:
    Ref<GameObject> victim;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject* g = GameObject::Create("spawned");
        auto* r = g->AddComponent<Recorder>();
        r->label = "s";
        Destroy(victim.get());
    }
};

TEST_F(LifecycleTest, AddingAndDestroyingDuringUpdateIsSafe) {
    GameObject* a = GameObject::Create("a");
    auto* m = a->AddComponent<Mutator>();
    GameObject* v = GameObject::Create("victim");
    Add(v, "v");
    m->victim = v;
    Ref<GameObject> victim = v;
    Take();
    engine.Step(0.0f);
    Events e = Take();
    // The victim still updates this frame (destruction waits for the frame end); the new one waits a frame.
    EXPECT_EQ(e, (Events{"v.Start", "r.Awake", "r.OnEnable", "v.Update", "v.LateUpdate", "v.OnDisable",
                         "v.OnDestroy"}));
    EXPECT_TRUE(victim == nullptr);
    engine.Step(0.0f);
    EXPECT_EQ(Take(), (Events{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, RefIsNullOnlyAfterTheFrameOfDestroy) {
    GameObject* g = GameObject::Create("g");
    GameObject* child = GameObject::Create("child", g);
    auto* r = Add(child, "c");
    Ref<GameObject> ref = g;
    Ref<GameObject> childRef = child;
    Ref<Recorder> compRef = r;
    Destroy(g);
    EXPECT_TRUE(ref != nullptr);  // still there until the frame ends
    EXPECT_TRUE(ref->destroyRequested());
    engine.Step(0.01f);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_FALSE(static_cast<bool>(compRef));
    EXPECT_EQ(GameObject::Find("g"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
    GameObject* g = GameObject::Create("g");
    Ref<GameObject> ref = g;
    Destroy(g, 1.0f);
    engine.RunFor(0.9f, 0.1f);
    EXPECT_TRUE(ref != nullptr);
    Time::SetTimeScale(0.0f);
    engine.RunFor(5.0f, 0.1f);
    EXPECT_TRUE(ref != nullptr);
    Time::SetTimeScale(1.0f);
    engine.RunFor(0.2f, 0.1f);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    GameObject* g = GameObject::Create("g");
    auto* r = Add(g, "r");
    Ref<Recorder> ref = r;
    Take();
    Destroy(r);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
    engine.Step(0.0f);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_NE(GameObject::Find("g"), nullptr);
    // It still runs this frame: destruction waits for the end of the frame.
    EXPECT_EQ(Take(), (Events{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingTheTransformIsRefused) {
    GameObject* g = GameObject::Create("g");
    Destroy(g->transform());
    engine.Step(0.01f);
    EXPECT_TRUE(log.HasError("Transform"));
    EXPECT_NE(g->transform(), nullptr);
}

TEST_F(LifecycleTest, OnlyOverriddenHooksJoinUpdateLists) {
    GameObject* g = GameObject::Create("g");
    auto* s = g->AddComponent<StartOnly>();
    EXPECT_EQ(s->hooks() & (kHookUpdate | kHookFixedUpdate | kHookLateUpdate), 0u);
    auto* r = g->AddComponent<Recorder>();
    EXPECT_NE(r->hooks() & kHookUpdate, 0u);
    engine.Step(0.01f);
    engine.Step(0.01f);
    EXPECT_EQ(s->starts, 1);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorAndTimeScale) {
    GameObject* g = GameObject::Create("g");
    Add(g, "f");
    engine.Step(0.0f);
    Take();
    auto countFixed = [&] {
        auto e = Take();
        return std::count(e.begin(), e.end(), "f.FixedUpdate");
    };
    engine.Step(0.05f);  // 2 steps, 0.01 left over
    EXPECT_EQ(countFixed(), 2);
    engine.Step(0.01f);  // 0.02 accumulated: 1 step
    EXPECT_EQ(countFixed(), 1);
    engine.Step(1.0f);  // capped at 1/3 s: 16 steps
    EXPECT_EQ(countFixed(), 16);
    Time::SetTimeScale(0.0f);
    engine.Step(0.1f);
    EXPECT_EQ(countFixed(), 0);
}

TEST_F(LifecycleTest, SceneBuildWakesEverythingAfterTheBuilderFilledFields) {
    SceneManager::RegisterScene("Test.Build", -1, [](Scene&) {
        GameObject* g = GameObject::Create("built");
        auto* r = g->AddComponent<Recorder>();
        r->label = "filled";  // set after AddComponent, yet before Awake
    });
    ASSERT_TRUE(engine.LoadSceneNow("Test.Build"));
    EXPECT_EQ(Take(), (Events{"filled.Awake", "filled.OnEnable"}));
}

}  // namespace

namespace {

// A subsystem that installs another from inside its own hook, as a lazily installed module does.
class Late : public engine::Subsystem {
public:
    int frames = 0;
    const char* name() const override { return "late"; }
    engine::FrameSlot slot() const override { return engine::FrameSlot::Audio; }
    void EndFrame() override { ++frames; }
};
class Installer : public engine::Subsystem {
public:
    const char* name() const override { return "installer"; }
    engine::FrameSlot slot() const override { return engine::FrameSlot::Input; }
    void BeginFrame() override {
        auto& e = engine::Engine::Current();
        if (!e.GetSubsystem<Late>()) e.AddSubsystem(std::make_unique<Late>());
        EXPECT_NE(e.GetSubsystem<Late>(), nullptr);  // findable at once, so it is added only once
    }
};

TEST(SubsystemTest, InstallingFromInsideAHookJoinsAfterTheWalk) {
    engine::Engine engine;
    engine.AddSubsystem(std::make_unique<Installer>());
    engine.Step(0.0f);
    engine.Step(0.0f);
    ASSERT_NE(engine.GetSubsystem<Late>(), nullptr);
    EXPECT_EQ(engine.GetSubsystem<Late>()->frames, 2);
}

}  // namespace
