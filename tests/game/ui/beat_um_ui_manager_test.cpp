// The beat-'em-up screen switcher: screens hidden at creation (a missing object is named), one screen or
// several shown, the touch controls following the screen when touch input is in use, and the fade-in.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "game/ui/beat_um_ui_manager.h"
#include "support/test_support.h"

namespace {

// The manager gets four screens with objects and one without, all before it wakes. The touch
// setting is a plain member that a test can flip at any time. Shown() reads the object's own
// active flag and must not be asked for "Missing", whose object is null.
class BeatUmUIManagerTest : public ::testing::Test {
protected:
    BeatUmUIManagerTest() {
        // Waking is held back until EndBatch, so the manager finds its complete screen list, the
        // fader and the touch query when it hides the screens.
        engine.BeginBatch();
        manager = engine::GameObject::Create("UIManager")->AddComponent<BeatUmUIManager>();
        for (auto [name, touch] : {std::pair{"Title", false},
                                   {"Fight", true},
                                   {"Pause", false},
                                   {BeatUmUIManager::kTouchScreenControls, false}}) {
            manager->UIMenus.push_back({name, engine::CreateUIObject(name, nullptr), touch});
        }
        manager->UIMenus.push_back({"Missing", nullptr, false});
        fader = engine::CreateUIObject("Fader", nullptr)->AddComponent<engine::CanvasGroup>();
        manager->UI_fader = fader;
        // The lambda reads the member at each call, so changing touchInput takes effect with the
        // next ShowMenu.
        manager->usesTouchScreenInput = [this] { return touchInput; };
        engine.EndBatch();
    }
    bool Shown(const char* name) {
        for (auto& s : manager->UIMenus)
            if (s.UI_Name == name) return s.UI_Gameobject->activeSelf();
        // An unknown name also gives false, so a misspelt one would pass as hidden.
        return false;
    }

    testing_support::LogCapture log;
    engine::Engine engine;
    BeatUmUIManager* manager = nullptr;
    engine::CanvasGroup* fader = nullptr;
    bool touchInput = true;
};

TEST_F(BeatUmUIManagerTest, EveryScreenIsHiddenAtCreationAndAMissingOneIsNamed) {
    for (const char* name : {"Title", "Fight", "Pause", "TouchScreenControls"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(log.HasError("Null ref found in UI with name: Missing"));
}

TEST_F(BeatUmUIManagerTest, ShowingAScreenHidesTheOthersUnlessAskedNotTo) {
    manager->ShowMenu("Title");
    EXPECT_TRUE(Shown("Title"));
    // With false as second argument the other screens are left as they are; by default they are
    // hidden.
    manager->ShowMenu("Pause", false);
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("Pause"));
    manager->ShowMenu("Pause");
    EXPECT_FALSE(Shown("Title"));
    manager->CloseMenu("Pause");
    EXPECT_FALSE(Shown("Pause"));
}

TEST_F(BeatUmUIManagerTest, TouchControlsFollowTheScreenOnlyWithTouchInput) {
    manager->ShowMenu("Fight");
    // This also proves that the literal equals kTouchScreenControls, since Shown() gives false for
    // a name it does not know.
    EXPECT_TRUE(Shown("TouchScreenControls"));
    manager->ShowMenu("Pause", false);
    // The screen shown last decides: Pause does not ask for touch controls, so they go although
    // Fight stays visible.
    EXPECT_FALSE(Shown("TouchScreenControls"));
    EXPECT_TRUE(Shown("Fight"));

    touchInput = false;
    manager->ShowMenu("Fight");
    EXPECT_FALSE(Shown("TouchScreenControls"));
    // Calling an empty std::function throws, so the manager has to test it first and treat it as
    // no touch input.
    manager->usesTouchScreenInput = nullptr;  // no beat-'em-up input manager in the scene
    manager->ShowMenu("Fight");
    EXPECT_FALSE(Shown("TouchScreenControls"));
}

TEST_F(BeatUmUIManagerTest, TheScreenFadesInAfterADelayOnRealTime) {
    // The fader starts switched off to show that ShowMenu activates it and makes it fully opaque
    // at once.
    fader->gameObject()->SetActive(false);
    // Scaled time stands still from here, so the fade can only advance on real time.
    engine::Time::SetTimeScale(0.0f);
    manager->ShowMenu("Title");
    EXPECT_TRUE(fader->gameObject()->activeSelf());
    EXPECT_EQ(fader->alpha, 1.0f);
    engine.RunFor(0.3f);
    // Still nearly opaque after 0.3 s, partly faded at 0.6 s and gone by 0.9 s: the samples
    // bracket the delay and the fade without fixing their exact lengths.
    EXPECT_GT(fader->alpha, 0.95f);
    engine.RunFor(0.3f);
    EXPECT_LT(fader->alpha, 0.9f);
    EXPECT_GT(fader->alpha, 0.0f);
    engine.RunFor(0.3f);
    EXPECT_EQ(fader->alpha, 0.0f);
    // A transparent fader that still blocked raycasts would keep clicks from the screen beneath
    // it.
    EXPECT_FALSE(fader->blocksRaycasts);
}

}  // namespace
