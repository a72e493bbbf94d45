// The singleton bases: registration of the first enabled copy, the one-copy rule across scene loads, the quit
// flag, a fresh state for each engine, and the finding and creating bases of the in-house library.
#include "game/util/singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core.h"
#include "game/util/auto_singleton.h"
#include "game/util/component_singleton.h"
#include "game/util/event_manager_singleton.h"
#include "game/util/persistant_singleton.h"
#include "support/test_support.h"

using engine::GameObject;

namespace singleton_test {

// A singleton that counts its callbacks, so a test can tell whether a copy was really registered
// or only exists. The value field marks one copy's state, which shows who survived after a scene
// is loaded again. Registration happens when a copy is enabled, and the quit notification ends it
// for the rest of that engine's life.
class TestManager : public Singleton<TestManager> {
public:
    int value = 0;
    int activations = 0;
    int quits = 0;
    // Opens the base's quit flag to the tests.
    static bool QuittingNow() { return Quitting(); }

protected:
    void OnActivatedCallback() override { ++activations; }
    void OnQuitCallback() override { ++quits; }
};
REFLECT(TestManager, FIELD(value))

class Persistent : public PersistantSingleton<Persistent> {};
// Differs from Persistent in two ways: its object stays in the ordinary scene, and destroying any
// copy ends the instance for the rest of the run.
class Expiring : public ExpiringSingleton<Expiring> {};
class AutoKept : public UbexTechnologyLibrary::Utilities::AutoSingletonPersistent<AutoKept> {};
class AutoPlain : public UbexTechnologyLibrary::Utilities::AutoSingleton<AutoPlain> {};
class Placed : public ComponentSingleton<Placed> {};
// Unlike Placed, asking for this one never creates it.
class PlacedKept : public ComponentSingletonPersistent<PlacedKept> {};

// Gives each test its own engine, and with it empty singleton registries. A test can call
// NewEngine again halfway to start a second run.
class SingletonTest : public ::testing::Test {
protected:
    // The scenes are registered once for the whole suite, and the tests load them by name.
    static void SetUpTestSuite() {
        // A scene holding a manager, as the splash holds the cross-scene managers.
        engine::SceneManager::RegisterScene("Sandbox.SingletonScene", -1, [](engine::Scene&) {
            // A freshly loaded manager has the value 1, so a test that writes 42 can tell the old
            // copy from a new one.
            GameObject::Create("Manager")->AddComponent<TestManager>()->value = 1;
        });
        engine::SceneManager::RegisterScene("Sandbox.EmptyScene", -1, [](engine::Scene&) {});
    }
    void NewEngine() {
        // The old engine is destroyed before the new one is built. Assigning the new one directly
        // would leave two alive for a moment.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
    }
    void SetUp() override { NewEngine(); }
    engine::Engine& engine() { return *engine_; }
    // The object is active when the component is added, so a singleton has already registered when
    // this returns.
    template <class T>
    T* Place(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    // Declared before the engine, so it outlives it and can still take messages during teardown.
    testing_support::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace singleton_test

using namespace singleton_test;

TEST_F(SingletonTest, AskingBeforeAnyCopyIsEnabledGivesNoneAndCreatesNothing) {
    // An unchanged object count proves that asking made no hidden holder.
    const size_t objects = engine().objectCount();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(engine().objectCount(), objects);
    GameObject* holder = GameObject::Create("Inactive");
    // Switched off before the component is added, so the manager is never enabled and never
    // registers.
    holder->SetActive(false);
    holder->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(SingletonTest, TheFirstEnabledCopyRegistersAndSurvivesSceneLoads) {
    TestManager* first = Place<TestManager>("First");
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(first->activations, 1);
    EXPECT_EQ(first->gameObject()->scene(), &engine().dontDestroyScene());
    ASSERT_TRUE(engine().LoadSceneNow("Sandbox.EmptyScene"));
    // The step completes the removals caused by the load, so what is left really survived it.
    engine().Step(0.0f);
    EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SingletonTest, LoadingTheManagersSceneAgainDestroysTheNewCopyAndKeepsTheFirstState) {
    ASSERT_TRUE(engine().LoadSceneNow("Sandbox.SingletonScene"));
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    first->value = 42;
    // The second load builds another manager while the first still lives in the persistent scene.
    ASSERT_TRUE(engine().LoadSceneNow("Sandbox.SingletonScene"));
    // The duplicate is gone only after this step, so counting before it could still find two.
    engine().Step(1.0f / 60.0f);
    std::vector<TestManager*> all = GameObject::FindObjectsOfType<TestManager>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(TestManager::Instance()->value, 42);
    EXPECT_EQ(first->activations, 1);  // the copy got no callback
}

TEST_F(SingletonTest, ReEnablingTheRegisteredCopyKeepsIt) {
    TestManager* first = Place<TestManager>("First");
    first->SetEnabled(false);
    // Enabling runs the registration again. The copy must recognise itself there and not be
    // destroyed as a duplicate.
    first->SetEnabled(true);
    engine().Step(1.0f / 60.0f);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<TestManager>().size(), 1u);
}

TEST_F(SingletonTest, AfterTheQuitNotificationThereIsNoInstanceAndNothingRegisters) {
    TestManager* first = Place<TestManager>("First");
    // The notification is sent by hand, which leaves the engine running for the checks that
    // follow.
    first->OnApplicationQuit();
    EXPECT_TRUE(TestManager::QuittingNow());
    EXPECT_EQ(first->quits, 1);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // A Ref compares equal to null once its object is destroyed, so it can show that this one was
    // left alone.
    engine::Ref<GameObject> late(GameObject::Create("Late"));
    TestManager* lateManager = late->AddComponent<TestManager>();
    engine().Step(1.0f / 60.0f);
    EXPECT_NE(late, nullptr);  // not registered, and not destroyed either
    EXPECT_EQ(lateManager->activations, 0);
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ANewEngineStartsWithAnEmptyRegistryAndNoQuitFlag) {
    // The quit flag is set first, so the new engine has something to clear.
    Place<TestManager>("First")->OnApplicationQuit();
    NewEngine();
    EXPECT_FALSE(TestManager::QuittingNow());
    EXPECT_EQ(TestManager::Instance(), nullptr);
    TestManager* again = Place<TestManager>("Again");
    EXPECT_EQ(TestManager::Instance(), again);
}

TEST_F(SingletonTest, PersistantSingletonCreatesOnceAndReportsWhatItFound) {
    // Three runs follow, one for each thing the search can find: no copy, one placed copy, and
    // two.
    Persistent* made = Persistent::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Persistent");
    EXPECT_EQ(made->gameObject()->scene(), &engine().dontDestroyScene());
    EXPECT_TRUE(
        log.Has("[Singleton] An instance of Persistent is needed in the scene, so '(singleton) Persistent' "
                "was created with DontDestroyOnLoad."));
    EXPECT_EQ(Persistent::Instance(), made);

    NewEngine();
    Persistent* placed = Place<Persistent>("Placed");
    EXPECT_EQ(Persistent::Instance(), placed);
    EXPECT_TRUE(log.Has("[Singleton] Using instance already created: Placed"));

    NewEngine();
    Persistent* firstOfTwo = Place<Persistent>("A");
    Place<Persistent>("B");
    // With two copies the first is still returned, and the error is logged beside it.
    EXPECT_EQ(Persistent::Instance(), firstOfTwo);
    EXPECT_TRUE(
        log.HasError("[Singleton] Something went really wrong  - there should never be more than 1 "
                     "singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonTest, ExpiringSingletonAnswersNoneOnceOneOfItsObjectsWasDestroyed) {
    Persistent* keptPersistent = Persistent::Instance();
    Expiring* keptExpiring = Expiring::Instance();
    EXPECT_EQ(keptExpiring->gameObject()->name(), "(singleton) Expiring");
    EXPECT_NE(keptExpiring->gameObject()->scene(), &engine().dontDestroyScene());
    // A different copy is destroyed in each case, not the instance. Persistent keeps answering,
    // but Expiring gives none although its own object still exists.
    engine::Destroy(Place<Persistent>("Other")->gameObject());
    engine::Destroy(Place<Expiring>("Other")->gameObject());
    engine().Step(1.0f / 60.0f);
    EXPECT_EQ(Persistent::Instance(), keptPersistent);
    EXPECT_EQ(Expiring::Instance(), nullptr);
    NewEngine();
    EXPECT_NE(Expiring::Instance(), nullptr);  // the flag belonged to the previous run
}

TEST_F(SingletonTest, AutoSingletonsFindAPlacedObjectOrMakeAHiddenOne) {
    // Placed before the first request, so the search finds it and creates nothing.
    AutoPlain* placedPlain = Place<AutoPlain>("PlacedPlain");
    EXPECT_EQ(AutoPlain::Instance(), placedPlain);
    AutoKept* made = AutoKept::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->scene(), &engine().dontDestroyScene());
    EXPECT_EQ(AutoKept::Instance(), made);
    // The Ref turns null when the duplicate is destroyed, which happens by the end of the next
    // step.
    engine::Ref<GameObject> copy(Place<AutoKept>("Copy")->gameObject());
    engine().Step(1.0f / 60.0f);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(AutoKept::Instance(), made);

    NewEngine();
    AutoKept* placed = Place<AutoKept>("Placed");
    // Checked before Instance is called, so the placed object moved itself to the persistent scene
    // without being asked for.
    EXPECT_EQ(placed->gameObject()->scene(), &engine().dontDestroyScene());
    EXPECT_EQ(AutoKept::Instance(), placed);
    EXPECT_NE(AutoPlain::Instance(), nullptr);  // none placed in this run: made
}

TEST_F(SingletonTest, ComponentSingletonsComplainAboutSeveralAndThePersistentOneNeverCreates) {
    Placed* first = Place<Placed>("First");
    Place<Placed>("Second");
    // Several copies are reported but not removed, and the first one is the answer.
    EXPECT_EQ(Placed::Instance(), first);
    EXPECT_TRUE(log.HasError("There is more than one Placed in the scene."));

    // Null here means that none has been placed yet, so callers must be ready for it.
    EXPECT_EQ(PlacedKept::Instance(), nullptr);
    PlacedKept* kept = Place<PlacedKept>("Kept");
    EXPECT_EQ(PlacedKept::Instance(), kept);
    EXPECT_EQ(kept->gameObject()->scene(), &engine().dontDestroyScene());
    engine::Ref<GameObject> copy(Place<PlacedKept>("Copy")->gameObject());
    engine().Step(1.0f / 60.0f);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(PlacedKept::Instance(), kept);

    NewEngine();
    EXPECT_NE(Placed::Instance(), nullptr);  // none placed: a hidden one is made
}

TEST_F(SingletonTest, TheEventHubStartsWithEveryEventEmpty) {
    using UbexTechnologyLibrary::Managers::EventManagerSingleton;
    // The events are static pointers that stay null until someone assigns them, so they have to be
    // created before anyone subscribes or raises them.
    EXPECT_EQ(EventManagerSingleton::OnGameStarted, nullptr);
    EXPECT_EQ(EventManagerSingleton::OnLevelCompleted, nullptr);
    EXPECT_EQ(EventManagerSingleton::OnRewardedAdCompletelyWatched, nullptr);
    EventManagerSingleton* hub = EventManagerSingleton::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject()->name(), "EventManagerSingleton");
    // The event is created first, because the subscription below dereferences the pointer.
    EventManagerSingleton::OnLevelStarted = std::make_unique<UbexTechnologyLibrary::Managers::GameEventInt>();
    int heard = -1;
    *EventManagerSingleton::OnLevelStarted += [&](int level) { heard = level; };
    (*EventManagerSingleton::OnLevelStarted)(4);
    EXPECT_EQ(heard, 4);
    // The static event would outlive this test and keep a handler that refers to the local
    // variable heard.
    EventManagerSingleton::OnLevelStarted.reset();
}
