// Ref<T>: reads as null once its target is destroyed, and dereferencing it then stops the program with a
// message naming the mistake instead of a bare segmentation fault (release builds too).
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

class Holder : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(RefTest, ReadsAsNullFromTheEndOfTheFrameOfTheDestroy) {
    Engine engine;
    GameObject* g = GameObject::Create("target");
    Ref<GameObject> ref(g);
    Ref<Holder> holder(g->AddComponent<Holder>());
    Destroy(g);
    EXPECT_TRUE(ref);  // still usable until the end of the frame
    EXPECT_EQ(ref->name(), "target");
    holder->Hit();
    engine.Step(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(holder);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

// Each case dereferences a Ref in one way; the program must stop with the message, whatever the build.
struct DeadUse {
    const char* what;
    void (*use)();
    const char* message;  // regular expression of the stop message
};

void ArrowOnDestroyedObject() {
    Engine engine;
    GameObject* g = GameObject::Create("gone");
    Ref<GameObject> ref(g);
    Destroy(g);
    engine.Step(0.0f);
    ref->SetActive(false);
}

void StarOnDestroyedComponent() {
    Engine engine;
    GameObject* g = GameObject::Create("gone");
    Ref<Holder> ref(g->AddComponent<Holder>());
    engine.LoadSceneNow("Ref.Empty");  // a scene load destroys at once
    (*ref).Hit();
}

void ArrowOnNeverSetRef() {
    Engine engine;
    Ref<Holder> ref;
    ref->Hit();
}

TEST(RefDeathTest, DereferencingANullRefStopsWithAMessageNamingTheMistake) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SceneManager::RegisterScene("Ref.Empty", -1, [](Scene&) {});
    const DeadUse cases[] = {
        {"-> after Destroy", ArrowOnDestroyedObject,
         "Ref<engine::GameObject> used after its object was destroyed: check `if \\(ref\\)` first"},
        {"* after a scene load", StarOnDestroyedComponent,
         "Ref<.*Holder> used after its object was destroyed: check `if \\(ref\\)` first"},
        {"-> on a Ref never set", ArrowOnNeverSetRef,
         "Ref<.*Holder> used while null .*check `if \\(ref\\)` first"},
    };
    for (const DeadUse& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.use(), c.message);
    }
}

}  // namespace
