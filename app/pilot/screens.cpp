// Screens: the pilot reads a screen for a moment and presses on, as a person would. It accepts the terms,
// presses Play on the main menu's main panel (after the garage tour, which goes first), and in a level takes
// the revive offer when the level fails (OK when no video is there, NO THANKS when watching changes nothing),
// plays the next level when a result panel shows, tries again when the level failed for good, says later to
// the rating question and no to the power-up offer, waits while a full-screen ad plays (it closes by itself;
// after a long while the pilot closes it) and taps to continue after a pause. Panels are looked at a few
// times a second, as a person glances, never every frame; the panels' buttons are found once per scene.
#include "app/object_paths.h"
#include "app/pilot/behaviour.h"
#include "engine/core.h"
#include "engine/ui/button.h"

#include <vector>

namespace app::pilot {

namespace {

constexpr double kLookEvery = 0.25;   // real seconds between looks for panels to press
constexpr double kAdPatience = 10.0;  // real seconds an ad may show before the pilot closes it
constexpr double kStaleWithin = 1.0;  // real seconds: a button wanted again this soon did nothing
constexpr int kStaleRepeats = 3;      // such presses before the button is passed over
constexpr double kStaleRest = 8.0;    // real seconds it is passed over for
// The buttons pressed when their panel shows, the first shown first.
constexpr const char* kPanelButtons[] = {
    "**/RevivePanel/**/WatchButton",    "**/RevivePanel/**/CloseButton",  // when watching does nothing
    "**/VideoNotAvailable/**/OkButton", "**/ResultPanel/**/ContinueButton",
    "**/ResultPanel/**/RetryButton",  // a failure's result has no NEXT
    "**/LevelFailPanel/**/RetryButton", "**/RateUsPanel/**/LaterButton",
    "**/PowerUpPanel/**/NoButton",      "**/TapToContinue/ContinueButton",
};
constexpr size_t kPanels = sizeof(kPanelButtons) / sizeof(kPanelButtons[0]);

class Screens : public Behaviour {
public:
    const char* name() const override { return "screens"; }

    bool Interrupts(const Frame& frame) override {
        if (frame.visit != visit_) {
            visit_ = frame.visit;
            pressed_ = false;
            lastLook_ = -1;
            found_ = false;
            adSince_ = -1;
        }
        // The terms and the main menu until their button is pressed (a behaviour listed before this one may
        // do more in the menus first).
        if (frame.scene == "Consent" || frame.scene == "MainMenu") return !pressed_;
        if (!IsLevelScene(frame.scene)) return false;
        if (frame.realtime - lastLook_ >= kLookEvery || frame.realtime < lastLook_) {
            lastLook_ = frame.realtime;
            Look(frame);
        }
        return adShowing_ || engine::Time::timeScale() <= 0.0f || toPress_;
    }

    bool Act(const Frame& frame, Hands& hands) override {
        if (frame.scene == "Consent") {
            if (!pressed_ && frame.inScene > 1.0)
                pressed_ = hands.Click("Canvas/TermsPanel/YesButton") || hands.Click("**/YesButton");
        } else if (frame.scene == "MainMenu") {
            if (!pressed_ && frame.inScene > 2.0 && engine::SceneManager::HasScene("GamePlay"))
                pressed_ = hands.Click("Canvas/MainPanel/PlayButton");
        } else if (engine::Button* b = toPress_.get()) {
            toPress_ = nullptr;
            // The same button again soon after: its press changed nothing (a revive offer that cannot help).
            // A press caught by something on top (an ad coming up) is no sign of that.
            const bool again = b == lastPressed_.get() && frame.realtime - pressedAt_ < kStaleWithin;
            lastPressed_ = b;
            pressedAt_ = frame.realtime;
            if (b->SimulateClick()) repeats_ = again ? repeats_ + 1 : 0;
        }
        return true;
    }

private:
    void Look(const Frame& frame) {
        if (!found_) {  // once per scene: the ad screen and the panels' buttons
            found_ = true;
            ad_ = nullptr;
            for (engine::GameObject* g : FindObjectsByPath("TestAds/TestAdScreen")) ad_ = g;
            for (size_t i = 0; i < kPanels; ++i) {
                buttons_[i].clear();
                for (engine::GameObject* g : FindObjectsByPath(kPanelButtons[i]))
                    if (auto* b = g->GetComponent<engine::Button>()) buttons_[i].emplace_back(b);
            }
        }
        toPress_ = nullptr;
        engine::GameObject* ad = ad_.get();
        adShowing_ = ad && ad->activeInHierarchy();
        if (adShowing_) {
            if (adSince_ < 0) adSince_ = frame.realtime;
            if (frame.realtime - adSince_ > kAdPatience)  // it does not close by itself: close it
                for (engine::GameObject* g : FindObjectsByPath("TestAds/TestAdScreen/CloseButton"))
                    if (auto* b = g->GetComponent<engine::Button>(); b && g->activeInHierarchy())
                        toPress_ = b;
            return;
        }
        adSince_ = -1;
        // A button pressed a few times over without effect is passed over for a while, so the next one in
        // the list gets its press (NO THANKS when watching the video cannot revive).
        const bool stale = repeats_ >= kStaleRepeats && frame.realtime - pressedAt_ < kStaleRest;
        for (size_t i = 0; i < kPanels && !toPress_; ++i)
            for (const auto& ref : buttons_[i])
                if (engine::Button* b = ref.get(); b && b->interactable &&
                                                   b->gameObject()->activeInHierarchy() &&
                                                   !(stale && b == lastPressed_.get())) {
                    toPress_ = b;
                    break;
                }
    }

    int visit_ = -1;        // the scene visit the state below belongs to
    bool pressed_ = false;  // the screen's button was pressed in this visit
    double lastLook_ = -1;
    bool found_ = false;  // the ad screen and the panel buttons were looked up in this scene
    engine::Ref<engine::GameObject> ad_;
    std::vector<engine::Ref<engine::Button>> buttons_[kPanels];
    bool adShowing_ = false;               // a full-screen ad covered the screen at the last look
    double adSince_ = -1;                  // real seconds when it came up
    engine::Ref<engine::Button> toPress_;  // the button to press, found at the last look
    engine::Ref<engine::Button> lastPressed_;
    double pressedAt_ = -1;  // real seconds of the last press
    int repeats_ = 0;        // presses of the same button in a row, each soon after the one before
};

}  // namespace

std::unique_ptr<Behaviour> MakeScreens() { return std::make_unique<Screens>(); }

}  // namespace app::pilot
