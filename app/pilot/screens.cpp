// Screens: the pilot reads a screen for a moment and presses on, as a person would. It accepts the terms,
// presses Play in the main menu, and in a level takes the revive offer when the level fails, plays on when a
// result panel shows, waits while a full-screen ad plays (it closes by itself) and taps to continue after a
// pause. Panels are looked for a few times a second, as a person glances, never every frame.
#include "app/object_paths.h"
#include "app/pilot/behaviour.h"
#include "engine/core.h"

namespace app::pilot {

namespace {

constexpr double kLookEvery = 0.25;  // real seconds between looks for panels to press
constexpr const char* kRevive = "**/RevivePanel/**/WatchButton";
constexpr const char* kContinue = "**/ResultPanel/**/ContinueButton";

class Screens : public Behaviour {
public:
    const char* name() const override { return "screens"; }

    bool Interrupts(const Frame& frame) override {
        if (frame.scene != scene_) {
            scene_ = frame.scene;
            pressed_ = false;
            lastLook_ = -1;
        }
        if (!IsLevelScene(frame.scene)) return true;  // the terms, the splash, the menus: nothing else to do
        if (frame.realtime - lastLook_ >= kLookEvery || frame.realtime < lastLook_) {
            lastLook_ = frame.realtime;
            adShowing_ = false;
            for (engine::GameObject* g : FindObjectsByPath("TestAds/TestAdScreen"))
                adShowing_ = adShowing_ || g->activeInHierarchy();
            panel_ = !adShowing_ && (Clickable(kRevive) || Clickable(kContinue));
            look_ = true;
        }
        return adShowing_ || engine::Time::timeScale() <= 0.0f || panel_;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        const bool look = look_;
        look_ = false;
        if (frame.scene == "Consent") {
            if (!pressed_ && frame.inScene > 1.0)
                pressed_ = hands.Click("Canvas/TermsPanel/YesButton") || hands.Click("**/YesButton");
        } else if (frame.scene == "MainMenu") {
            if (!pressed_ && frame.inScene > 2.0 && engine::SceneManager::HasScene("GamePlay"))
                pressed_ = hands.Click("**/PlayButton");
        } else if (IsLevelScene(frame.scene) && look && !adShowing_) {
            // A failed level offers a revive: watch the video. A finished one: play the next.
            if (!hands.Click(kRevive) && !hands.Click(kContinue) && engine::Time::timeScale() <= 0.0f)
                hands.Click("**/TapToContinue/ContinueButton");  // a pause: tap to go on
            panel_ = false;
        }
        return true;
    }

private:
    std::string scene_;
    bool pressed_ = false;  // the screen's button was pressed in this visit
    double lastLook_ = -1;
    bool adShowing_ = false;  // a full-screen ad covered the screen at the last look
    bool look_ = false;       // a look is due this frame
    bool panel_ = false;      // a revive or result panel waits to be pressed
};

}  // namespace

std::unique_ptr<Behaviour> MakeScreens() { return std::make_unique<Screens>(); }

}  // namespace app::pilot
