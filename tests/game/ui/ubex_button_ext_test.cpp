// UbexButtonExt: a click raises the button's click and plays its sound on the global sound manager's
// effects player; without a clip it only clicks; a disabled button does neither; no sound manager, no sound.
#include "game/ui/ubex_button_ext.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core.h"
#include "engine/ui/ui.h"
#include "game/audio/global_sound_manager.h"
#include "support/test_support.h"

namespace {

// Clicks a UbexButtonExt and compares the count of its onClick events with the one-shot sounds
// started on the effects source of a GlobalSoundManager. MakeButton builds the canvas and button
// and runs a frame; MakeSoundManager is a separate step, so a test can leave the manager out. Each
// test sets its clip, if it wants one, after MakeButton and before the click.
class ButtonExtTest : public ::testing::Test {
protected:
    void MakeButton() {
        engine::GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* g = engine::CreateUIObject("Buy", canvas);
        static_cast<engine::RectTransform*>(g->transform())->SetSizeDelta({200, 60});
        g->AddComponent<engine::Image>();
        button = g->AddComponent<UbexButtonExt>();
        button->onClick += [this] { ++clicks; };
        engine.Step(1.0f / 60.0f);
    }
    void MakeSoundManager() {
        engine::GameObject* g = engine::GameObject::Create("GlobalSoundManager");
        sound = g->AddComponent<GlobalSoundManager>();
        auto* effects = engine::GameObject::Create("Effects", g)->AddComponent<engine::AudioSource>();
        // Keeps the source from starting by itself, so the one-shots counted are those the button
        // asks for.
        effects->playOnAwake = false;
        sound->effectAudioSource = effects;
    }
    // Without a manager sound stays null, and the count is 0 instead of a null access.
    int Played() const { return sound ? sound->effectAudioSource->oneShotCount() : 0; }

    testing_support::LogCapture log;
    engine::Engine engine;
    UbexButtonExt* button = nullptr;
    GlobalSoundManager* sound = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(ButtonExtTest, AClickClicksAndPlaysItsSoundOnTheEffectsPlayer) {
    MakeSoundManager();
    MakeButton();
    button->btnSound = engine::AudioClip::CreateSilent("click", 0.2f);
    ASSERT_TRUE(button->SimulateClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(), 1);
    // The counter alone would accept a wrong clip, so the first one-shot is also compared with the
    // button's own.
    EXPECT_EQ(sound->effectAudioSource->oneShots().front().clip, button->btnSound);
}

TEST_F(ButtonExtTest, WithoutAClipItOnlyClicks) {
    MakeSoundManager();
    MakeButton();
    ASSERT_TRUE(button->SimulateClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(), 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(ButtonExtTest, ADisabledButtonStaysMute) {
    MakeSoundManager();
    MakeButton();
    button->btnSound = engine::AudioClip::CreateSilent("click", 0.2f);
    button->interactable = false;
    engine::PointerEventData data;
    // The handler is called directly, so the check of interactable has to hold inside
    // OnPointerClick itself.
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Played(), 0);
}

TEST_F(ButtonExtTest, WithoutASoundManagerTheClickStillWorks) {
    MakeButton();
    // A clip is set here, so the missing manager is the one reason for silence; the click event
    // must still arrive and nothing may be logged as an error.
    button->btnSound = engine::AudioClip::CreateSilent("click", 0.2f);
    ASSERT_TRUE(button->SimulateClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.errors().empty());
}
