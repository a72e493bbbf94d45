// Editing the object tree while the engine walks it: re-parenting from activation hooks, from OnDestroy of a
// dying parent and from a ForEachObject visit, and a scene load asked for in the middle of a frame.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

// Records its notifications as "<object>.<Hook>"; `onEnable`/`onDestroy` run inside the hook.
class Recorder : public Component {
public:
    std::function<void(Recorder&)> onEnable, onDestroy;
    void Awake() override { Log("Awake"); }
    void OnEnable() override {
        Log("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override {
        Log("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Log(const char* hook) {
        if (g_events) g_events->push_back(name() + "." + hook);
    }
};

using Events = std::vector<std::string>;

class TreeEditTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    static Recorder* Made(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>();
    }
    Events Take() { return std::exchange(events, {}); }

    testing_support::LogCapture log;
    Events events;
    Engine engine;
};

TEST_F(TreeEditTest, AnObjectAnOnDestroyTakesOutOfItsDyingParentLivesOnUnderItsNewParent) {
    // Where the parent's OnDestroy puts the child: under another object, or at the root of the scene.
    for (bool toRoot : {false, true}) {
        SCOPED_TRACE(toRoot ? "to the root" : "under a keeper");
        GameObject* keeper = GameObject::Create("keeper");
        Recorder* parent = Made("parent");
        Recorder* child = Made("child", parent->gameObject());
        Recorder* grandchild = Made("grandchild", child->gameObject());
        Ref<GameObject> childRef(child->gameObject()), grandchildRef(grandchild->gameObject());
        Ref<GameObject> parentRef(parent->gameObject());
        parent->onDestroy = [&](Recorder&) {
            childRef->transform()->SetParent(toRoot ? nullptr : keeper->transform());
        };
        engine.Step(0.0f);
        Take();

        Destroy(parent->gameObject());
        engine.Step(0.0f);
        EXPECT_FALSE(parentRef);
        ASSERT_TRUE(childRef);
        ASSERT_TRUE(grandchildRef);
        EXPECT_EQ(childRef->parent(), toRoot ? nullptr : keeper);
        EXPECT_EQ(grandchildRef->parent(), childRef.get());
        EXPECT_FALSE(childRef->destroyRequested());
        EXPECT_TRUE(childRef->activeInHierarchy());
        // Disabled with the tree, never destroyed, enabled again where it lives now.
        EXPECT_EQ(Take(), (Events{"parent.Update", "child.Update", "grandchild.Update", "parent.OnDisable",
                                  "child.OnDisable", "grandchild.OnDisable", "parent.OnDestroy",
                                  "child.OnEnable", "grandchild.OnEnable"}));
        engine.Step(0.0f);
        EXPECT_EQ(Take(), (Events{"child.Update", "grandchild.Update"}));
        // It can still be destroyed normally later.
        Destroy(childRef.get());
        engine.Step(0.0f);
        EXPECT_FALSE(childRef);
        EXPECT_FALSE(grandchildRef);
        Destroy(keeper);
        engine.Step(0.0f);
        Take();
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TreeEditTest, ObjectsWhoseOnDestroyRanCannotLeaveAndObjectsMadeInTheDyingTreeGoWithIt) {
    GameObject* keeper = GameObject::Create("keeper");
    Recorder* parent = Made("parent");
    Recorder* child = Made("child", parent->gameObject());
    Ref<GameObject> childRef(child->gameObject());
    Ref<GameObject> made;
    // The child tries to escape from its own OnDestroy: too late, it goes with the tree.
    child->onDestroy = [&](Recorder& r) { r.transform()->SetParent(keeper->transform()); };
    // The parent makes a new object under itself while dying: it is woken, then destroyed with the tree.
    parent->onDestroy = [&](Recorder& r) { made = Made("late", r.gameObject())->gameObject(); };
    engine.Step(0.0f);
    Take();

    Destroy(parent->gameObject());
    engine.Step(0.0f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(made);
    EXPECT_TRUE(keeper->children().empty());
    EXPECT_TRUE(log.HasError("SetParent: 'child' is being destroyed with its parent"));
    const Events events = Take();
    const Events tail(events.end() - 5, events.end());
    EXPECT_EQ(tail,
              (Events{"late.Awake", "late.OnEnable", "child.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
}

TEST_F(TreeEditTest, ActivatingAParentReachesEveryChildWhenAnOnEnableReParentsOne) {
    GameObject* elsewhere = GameObject::Create("elsewhere");
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The first child moves itself out as it is enabled; its siblings must not be skipped.
    Made("first", parent)->onEnable = [&](Recorder& r) { r.transform()->SetParent(elsewhere->transform()); };
    Made("second", parent);
    Made("third", parent);
    Take();

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                              "third.Awake", "third.OnEnable"}));
    EXPECT_EQ(elsewhere->children().size(), 1u);
    EXPECT_EQ(parent->children().size(), 2u);
}

TEST_F(TreeEditTest, AWalkOfAllObjectsMeetsEachOnceWhenAVisitReParents) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    Events visited;
    GameObject::ForEachObject([&](GameObject& g) {
        visited.push_back(g.name());
        if (&g == a) a->transform()->SetParent(c->transform());  // would shift the roots under the walk
        if (&g == b) {
            EXPECT_EQ(a->parent(), nullptr);  // not yet: the walk is still going
        }
        return true;
    });
    EXPECT_EQ(visited, (Events{"a", "b", "c"}));
    EXPECT_EQ(a->parent(), c);  // applied once the walk ended
}

TEST_F(TreeEditTest, ASceneLoadAskedForInsideAFrameWaitsForTheNextFrame) {
    SceneManager::RegisterScene("TreeEdit.Next", -1, [](Scene&) { GameObject::Create("next"); });
    Recorder* r = Made("old");
    Ref<GameObject> old(r->gameObject());
    bool askedOnce = false;
    struct Loader : Component {
        bool* asked = nullptr;
        void Update() override {
            if (*asked) return;
            *asked = true;
            Engine::Current().LoadSceneNow("TreeEdit.Next");  // would delete this object under its own Update
            SetEnabled(true);                                 // still alive here
        }
    };
    r->gameObject()->AddComponent<Loader>()->asked = &askedOnce;
    engine.Step(0.0f);
    EXPECT_TRUE(askedOnce);
    EXPECT_TRUE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_TRUE(log.Has("LoadSceneNow('TreeEdit.Next') called while the engine runs a frame"));
    engine.Step(0.0f);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TreeEdit.Next");
    EXPECT_NE(GameObject::Find("next"), nullptr);
}

}  // namespace
