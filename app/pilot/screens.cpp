// Screens: the pilot reads a screen for a moment and presses on, as a person would. It accepts the terms,
// presses Play on the main menu's main panel (after the garage tour, which goes first), and in a level takes
// the revive offer when the level fails (OK when no video is there), plays the next level when a result panel
// shows, tries again when the level failed for good, says later to the rating question and no to the power-up
// offer, waits while a full-screen ad plays (it closes by itself; after a long while the pilot closes it) and
// taps to continue after a pause. Panels are looked at a few times a second, as a person glances, never every
// frame; the panels' buttons are found once per scene.
#include "app/object_paths.h"
#include "app/pilot/behaviour.h"
#include "engine/core.h"
#include "engine/ui/button.h"

#include <vector>

namespace app::pilot {

namespace {

constexpr double kLookEvery = 0.25;   // real seconds between looks for panels to press
constexpr double kAdPatience = 10.0;  // real seconds an ad may show before the pilot closes it
// The buttons pressed when their panel shows, the first shown first.
constexpr const char* kPanelButtons[] = {
    "**/RevivePanel/**/WatchButton",    "**/VideoNotAvailable/**/OkButton",
    "**/ResultPanel/**/ContinueButton", "**/LevelFailPanel/**/RetryButton",
    "**/RateUsPanel/**/LaterButton",    "**/PowerUpPanel/**/NoButton",
    "**/TapToContinue/ContinueButton",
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
            b->SimulateClick();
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
        for (size_t i = 0; i < kPanels && !toPress_; ++i)
            for (const auto& ref : buttons_[i])
                if (engine::Button* b = ref.get();
                    b && b->interactable && b->gameObject()->activeInHierarchy()) {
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
};

}  // namespace

std::unique_ptr<Behaviour> MakeScreens() { return std::make_unique<Screens>(); }

}  // namespace app::pilot
