// The intro cut-scene: no skip on the first start, a skip button from the second start, the no-connection
// panel without a network, and the skip itself.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "game/core/cutscene_manager.h"
#include "game/core/pref_keys.h"
#include "support/test_support.h"

namespace {

// Every test gets its manager from Start(), which builds a new engine, wires the component's four
// object fields and runs one frame; the test then checks which objects are active. Stored
// preferences outlive a call to Start(), so a second call inside one test stands for a later
// launch. SetUp and TearDown clear the preferences and the application state, so one test's stored
// flag or offline setting does not reach the next.
class CutsceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::Application::Reset();
    }
    void TearDown() override {
        engine_.reset();
        engine::Prefs::DeleteAll();
        engine::Application::Reset();
    }
    // A fresh start of the scene.
    CutsceneManager* Start() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->BeginBatch();
        auto* cut = engine::GameObject::Create("CutsceneManager")->AddComponent<CutsceneManager>();
        // The loop goes over the fields' addresses so that each one is filled in place. The panels
        // start inactive, so one found active later was switched on by the component.
        for (auto* field : {&cut->skipbtn, &cut->SplashScreen, &cut->InternePanel}) {
            *field = engine::GameObject::Create("Panel");
            (*field)->SetActive(false);
        }
        cut->Cutsceneobj = engine::GameObject::Create("Cutscene");
        engine_->EndBatch();
        engine_->Step(1.0f / 60.0f);
        return cut;
    }

    testing_support::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(CutsceneManagerTest, TheFirstShowingCannotBeSkippedLaterOnesCan) {
    // The first pointer must be used before the second Start(), which destroys the engine it was
    // made in.
    CutsceneManager* first = Start();
    EXPECT_FALSE(first->skipbtn->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::IsplayCutscene), 1);
    CutsceneManager* second = Start();
    EXPECT_TRUE(second->skipbtn->activeSelf());
}

TEST_F(CutsceneManagerTest, WithoutANetworkOnlyTheNoticeShows) {
    engine::Application::SetOffline(true);
    CutsceneManager* cut = Start();
    EXPECT_TRUE(cut->InternePanel->activeSelf());
    EXPECT_FALSE(cut->skipbtn->activeSelf());
    EXPECT_FALSE(engine::Prefs::HasKey(PrefKeys::IsplayCutscene)) << "the first showing is still to come";
}

TEST_F(CutsceneManagerTest, SkippingShowsTheSplashInsteadOfTheCutscene) {
    // A stored 1 is what a first showing leaves behind, so this start counts as a later one.
    engine::Prefs::SetInt(PrefKeys::IsplayCutscene, 1);
    CutsceneManager* cut = Start();
    cut->SkipBtnPressed();
    EXPECT_FALSE(cut->skipbtn->activeSelf());
    EXPECT_TRUE(cut->SplashScreen->activeSelf());
    EXPECT_FALSE(cut->Cutsceneobj->activeSelf());
}

}  // namespace
