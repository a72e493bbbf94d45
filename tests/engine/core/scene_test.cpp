// Scenes, prefabs and finding: loads keep DontDestroyOnLoad objects and destroy the rest, background loads
// report progress and activate when allowed, Instantiate wakes a finished tree, clones re-point references.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace scenetest {

// Points at the running test's event list and is null between tests, which is why Probe checks it
// before each write. TearDown clears it before the fixture's members are destroyed, so an
// OnDestroy that comes later writes nothing.
std::vector<std::string>* g_log = nullptr;

// Writes its label and value into the event list as they stand at the moment of waking. A test can
// therefore see not just that Awake ran, but whether the fields had been filled in by then, and in
// which order objects woke and died.
class Probe : public Component {
public:
    std::string label;
    // Lets the clone test check which object a copied reference points at.
    Ref<GameObject> buddy;
    int value = 0;
    void Awake() override {
        if (g_log) g_log->push_back("Awake " + label + " value=" + std::to_string(value));
    }
    void OnDestroy() override {
        if (g_log) g_log->push_back("OnDestroy " + label);
    }
};
REFLECT(Probe, FIELD(label), FIELD(buddy), FIELD(value))

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &events;
        // The names are string literals, which live as long as the program, so the stored lambda
        // may keep the bare pointer after this loop has ended.
        for (const char* name : {"Test.A", "Test.B"}) {
            SceneManager::RegisterScene(name, -1, [name](Scene&) {
                GameObject* g = GameObject::Create(std::string("content of ") + name);
                // The label is set after AddComponent returns, yet the log shows "Awake Test.B":
                // waking is held back until the scene's builder has finished.
                g->AddComponent<Probe>()->label = name;
            });
        }
    }
    void TearDown() override { g_log = nullptr; }
    testing_support::LogCapture log;
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(SceneTest, LoadKeepsDontDestroyOnLoadObjectsAndDestroysTheRest) {
    ASSERT_TRUE(engine.LoadSceneNow("Test.A"));
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keeperChild = GameObject::Create("keeper child", keeper);
    keeper->AddComponent<Probe>()->label = "keeper";
    DontDestroyOnLoad(keeperChild);  // a child: its root is kept (with a warning)
    Ref<GameObject> content = GameObject::Find("content of Test.A");
    ASSERT_TRUE(content);
    // Drops what was logged during the setup, so the list compared below holds just what the load
    // itself caused.
    events.clear();

    SceneManager::LoadScene("Test.B");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test.A");  // takes effect next frame
    engine.Step(0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test.B");
    EXPECT_TRUE(content == nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keeper child"), nullptr);
    EXPECT_NE(GameObject::Find("content of Test.B"), nullptr);
    // The order matters: old content is destroyed before new content wakes. The absence of a
    // "keeper" line shows that the kept object was neither destroyed nor woken a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy Test.A", "Awake Test.B value=0"}));
    EXPECT_EQ(engine.sceneHistory(), (std::vector<std::string>{"Test.A", "Test.B"}));
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
    ASSERT_TRUE(engine.LoadSceneNow("Test.A"));
    SceneManager::LoadScene("Nowhere");
    // Loads take effect on the next frame, so without this step an unchanged scene name would
    // prove nothing.
    engine.Step(0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test.A");
    EXPECT_TRUE(log.HasError("Nowhere"));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Test.B");
    // Must be cleared before the first step; otherwise the load could run through to activation
    // during the loop below.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    int completed = 0;
    op->completed += [&](AsyncOperation*) { ++completed; };
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.0f);
        progress.push_back(op->progress);
    }
    // Sorted allows equal neighbours, so progress may stand still, as it does while parked at 0.9,
    // but it may not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Test.B");
    op->allowSceneActivation = true;
    // One frame after permission is enough for activation, the final 1.0 and a single completed
    // call.
    engine.Step(0.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test.B");
}

TEST_F(SceneTest, ActiveSceneChangedIsRaisedAfterTheNewSceneWoke) {
    std::string seen;
    // The roots are counted inside the handler, so "with 1 roots" proves that the scene's content
    // already existed when the event was raised. "Untitled" is the active scene's name before any
    // load.
    auto h = SceneManager::activeSceneChanged() += [&](const std::string& old, Scene& now) {
        seen = old + " -> " + now.name() + " with " + std::to_string(now.GetRootGameObjects().size()) + " roots";
    };
    engine.LoadSceneNow("Test.A");
    // The handler writes to a local string, while the engine belongs to the fixture and outlives
    // this body, so it has to be unhooked here.
    SceneManager::activeSceneChanged() -= h;
    EXPECT_EQ(seen, "Untitled -> Test.A with 1 roots");
}

TEST_F(SceneTest, InstantiateFillsThePrefabBeforeAwake) {
    Prefab prefab("Crate", [](GameObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->label = "crate";
        // Set after AddComponent, yet expected in the Awake line below: the whole tree is built
        // first and then woken, the root before its child.
        p->value = 42;
        GameObject::Create("lid", &root)->AddComponent<Probe>()->label = "lid";
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* crate = Instantiate(prefab, Vector3(1, 2, 3), Euler(0, 90, 0), parent->transform());
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Awake crate value=42", "Awake lid value=0"}));
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->parent(), parent);
    // The position passed in is a world position. The parent stands at x = 10, so taking it as
    // local would have put the crate at (11, 2, 3). The 90 degree turn about Y carries forward
    // from +Z to +X.
    EXPECT_NEAR(glm::distance(crate->transform()->position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(crate->transform()->forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(Instantiate(Prefab()), nullptr);
    EXPECT_TRUE(log.HasError("empty"));
}

TEST_F(SceneTest, CloneCopiesComponentsAndRepointsInnerReferences) {
    GameObject* original = GameObject::Create("car");
    GameObject* wheel = GameObject::Create("wheel", original);
    GameObject* outsider = GameObject::Create("outsider");
    auto* p = original->AddComponent<Probe>();
    p->label = "car";
    p->value = 7;
    // One reference points inside the cloned tree and the other, set below on the wheel, points
    // outside it; the two must be treated differently.
    p->buddy = wheel;
    auto* q = wheel->AddComponent<Probe>();
    q->buddy = outsider;
    original->SetTag("Vehicle");
    // Checks that the inactive state is copied too, and that FindChild still finds a child that is
    // inactive.
    wheel->SetActive(false);

    GameObject* copy = Instantiate(*original, Vector3(5, 0, 0), kQuatIdentity);
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(copy->tag(), "Vehicle");
    GameObject* copiedWheel = copy->FindChild("wheel");
    ASSERT_NE(copiedWheel, nullptr);
    EXPECT_FALSE(copiedWheel->activeSelf());
    EXPECT_EQ(cp->buddy.get(), copiedWheel);                                      // inside: the copy
    EXPECT_EQ(copiedWheel->GetComponent<Probe>()->buddy.get(), outsider);         // outside: unchanged
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(SceneTest, FindingByNamePathAndTag) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* hud = GameObject::Create("HUD", canvas);
    GameObject* points = GameObject::Create("Points", hud);
    points->SetTag("Finish");
    GameObject* police = GameObject::Create("cop");
    police->SetTag("Police");
    GameObject* hidden = GameObject::Create("cop2");
    hidden->SetTag("Police");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Points"), points);
    EXPECT_EQ(GameObject::Find("Canvas/HUD/Points"), points);
    // A bare name matches at any depth, but a path must name every level: HUD is left out here, so
    // nothing is found.
    EXPECT_EQ(GameObject::Find("Canvas/Points"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), points);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Police").size(), 1u);  // active ones only
    // An unknown tag is refused with an error and the object keeps the tag it had.
    hidden->SetTag("NoSuchTag");
    EXPECT_TRUE(log.HasError("NoSuchTag"));
    EXPECT_EQ(hidden->tag(), "Police");
    points->AddComponent<Probe>();
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), points->GetComponent<Probe>());
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), points->GetComponent<Probe>());
    // Points stays active itself, but an inactive ancestor is enough to hide it from searches that
    // do not ask for inactive objects.
    hud->SetActive(false);
    EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>(true).size(), 1u);
    EXPECT_EQ(LayerMask::NameToLayer("Buildings"), 12);
    // A mask has one bit per layer number, so layers 8 and 9 give 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Vehicle"}), (1 << 8) | (1 << 9));
}

}  // namespace scenetest
