// The guided tutorial fits every screen: on a wide and a narrow landscape screen and on a portrait one, each
// also at a phone's density (with a notch), with the desktop's keys and with the touch screen's sticks, no
// two of the things a step shows at once (its hint, its button, the sticks, the pause button, the coins, the
// opening card) overlap, and no text is cut, leaves the safe area or spills out of its button; the pause
// card's and the completion panel's texts fit too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/ui/ui.h"
#include "game/tutorials/tutorial_controller.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "packages/joystick/control_bindings.h"
#include "packages/joystick/on_screen_controls.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/splash/cross_scene_managers.h"
#include "scenes/tutorial/tutorial_scene.h"
#include "support/test_support.h"
#include "support/ui_layout.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
// Also the divisor with which NextStep turns seconds into a number of steps.
constexpr float kFrame = 1.0f / 60.0f;
// This folder lies as deep as the other layout test's, four levels below the project's root
// counting the file itself.
const fs::path kShippedData =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";

using namespace ui_layout;

// There is no way to mark two panels as exclusive here: each pair that shows must be clear of the
// other. Hints that replace one another must therefore be switched by the test so that only one is
// on.
struct Panel {
    std::string name;
    GameObject* object;
};

// SetUp brings the tutorial up to its opening card, and the test then walks through the steps in
// order within that one scene. Faults are collected as text along the way, so a bad layout in an
// early step doesn't hide those in later ones.
class TutorialLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scenes::RegisterGamePlayScene(); }
    void SetUp() override {
        // The game's data, as the splash loads it, for the cross-scene managers (the permanent HUD's coins).
        engine::Application::Reset();
        for (const char* file : {"StaticData.plist", "GameStateData.plist", "settings.json"})
            fs::copy_file(kShippedData / file, data.path() / file);
        engine::Application::Config config;
        config.dataPath = data.path();
        config.savePath = save.path();
        engine::Application::Configure(config);
        engine::Settings::Load(data.path() / "settings.json");
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(save.path());
        engine::Input::Reset();
        pkg::ControlBindings::Install();
        pkg::OnScreenControls::ForgetDevices();
        UseScreen(kScreens[0]);
        // The order matters: the engine is created once paths, settings and preferences are in
        // place, then the managers that outlive a scene, then the scene itself, whose screens show
        // the coins those managers hold.
        engine_ = std::make_unique<engine::Engine>();
        ASSERT_TRUE(scenes::BootstrapCrossSceneManagers());
        ASSERT_TRUE(engine_->LoadSceneNow(scenes::kTutorialSceneName));
        // Gives the scene's objects time to start before the controller and the canvas are looked
        // up.
        Frames(10);
        controller = GameObject::FindObjectOfType<TutorialController>();
        ASSERT_NE(controller, nullptr);
        canvas = GameObject::Find("TutorialCanvas");
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override {
        // The controller and canvas pointers refer to objects in the engine's scene and must not
        // be used after this. The engine is destroyed before the state its objects may still read
        // is reset.
        engine_.reset();
        UseScreen(kScreens[0]);
        pkg::OnScreenControls::ForgetDevices();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(kFrame);
    }
    GameObject* Under(const std::string& path) const { return canvas->FindChild(path); }

    // What shows now that must keep clear of each other.
    std::vector<Panel> ShownPanels() const {
        std::vector<Panel> all;
        for (int i = 0; i < canvas->transform()->childCount(); ++i) {
            GameObject* g = canvas->transform()->GetChild(i)->gameObject();
            // Comparing rfind at position 0 with 0 tests for a prefix, so Hint1 or Hint5 match,
            // while ClimbHint and HoldHint don't begin with the word and are named. A new hint
            // under another name has to be added here.
            if (g->name().rfind("Hint", 0) == 0 || g->name() == "ClimbHint" || g->name() == "HoldHint")
                all.push_back({g->name(), g});
        }
        GameObject* hud = Under("HUD");
        // Takes each direct child of the HUD, so a new button is covered without a change here.
        // The null test in the loop's condition skips a canvas without a HUD.
        for (int i = 0; hud && i < hud->transform()->childCount(); ++i) {
            GameObject* g = hud->transform()->GetChild(i)->gameObject();
            if (g->name() != "Crosshair") all.push_back({g->name(), g});  // over the world, in the middle
        }
        // The coins belong to the permanent panel, outside the tutorial's canvas, yet are drawn on
        // the same screen and can collide with its hints.
        if (PermenentUIPanelHandler* permanent = PermenentUIPanelHandler::Instance.get())
            if (permanent->hud)
                if (GameObject* coins = permanent->hud->gameObject()->FindChild("Coins"))
                    all.push_back({"coins", coins});
        std::vector<Panel> shown;
        // Inactive, unseen and empty panels are dropped here, which is what makes switching an
        // object off enough to take it out of the comparison.
        for (const Panel& p : all)
            if (p.object && Seen(*p.object) && Drawn(*p.object).width > 0.0f) shown.push_back(p);
        return shown;
    }

    static void CheckPanels(const std::vector<Panel>& panels, const std::string& where,
                            std::vector<std::string>& faults) {
        const Rect safe = engine::Canvas::safeArea();
        for (size_t i = 0; i < panels.size(); ++i) {
            const Rect a = Drawn(*panels[i].object);
            if (Outside(a, safe))
                faults.push_back(where + ": " + panels[i].name + " " + Describe(a) +
                                 " leaves the safe area " + Describe(safe));
            for (size_t j = i + 1; j < panels.size(); ++j) {
                const Rect b = Drawn(*panels[j].object);
                const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                // Each value is negative when there is a gap on that axis. Both must exceed one
                // unit, so side-by-side panels with a shared edge, or with a rounding error there,
                // pass.
                if (w > 1.0f && h > 1.0f)
                    faults.push_back(where + ": " + panels[i].name + " " + Describe(a) + " overlaps " +
                                     panels[j].name + " " + Describe(b));
            }
        }
    }

    // Every shown text: drawn whole, inside the safe area and inside the button it labels.
    static void CheckTexts(GameObject* root, const std::string& where, std::vector<std::string>& faults) {
        const Rect safe = engine::Canvas::safeArea();
        std::function<void(GameObject*)> visit = [&](GameObject* g) {
            if (!g->activeInHierarchy()) return;
            auto* text = g->GetComponent<engine::Text>();
            if (text && text->enabled() && Seen(*g) && !text->text.empty()) {
                const std::string label = "text \"" + text->text.substr(0, 40) + "\" (" + g->Path() + ")";
                std::string drawn;
                for (const std::string& line : text->lines()) drawn += line;
                // Compares what the layout kept with the whole text. A last word that found no
                // line makes the first count smaller.
                if (Glyphs(drawn) < Glyphs(text->text))
                    faults.push_back(where + ": " + label +
                                     " is cut: " + std::to_string(text->lines().size()) + " lines shown");
                const Rect r = Drawn(*g);
                if (r.width > 0.0f && Outside(r, safe))
                    faults.push_back(where + ": " + label + " " + Describe(r) + " leaves the safe area " +
                                     Describe(safe));
                GameObject* parent = g->parent();
                if (parent && parent->GetComponent<engine::Button>() && r.width > 0.0f) {
                    const Rect face = static_cast<engine::RectTransform*>(parent->transform())->WorldRect();
                    // All four edges are compared, with one unit of slack, for each drawn text
                    // directly under a button. A caption meant to stand beside a button can't be
                    // its child in this scene.
                    if (r.xMin() < face.xMin() - 1 || r.xMax() > face.xMax() + 1 ||
                        r.yMin() < face.yMin() - 1 || r.yMax() > face.yMax() + 1)
                        faults.push_back(where + ": " + label + " " + Describe(r) +
                                         " spills out of its button " + Describe(face));
                }
            }
            for (int i = 0; i < g->transform()->childCount(); ++i)
                visit(g->transform()->GetChild(i)->gameObject());
        };
        visit(root);
    }

    void CheckEveryScreen(const std::string& what, std::vector<std::string>& faults) {
        for (const Screen& screen : kScreens) {
            UseScreen(screen);
            // The new size takes effect in the layout during a step, so measuring straight after
            // UseScreen would give the rectangles of the screen before.
            Frames(1);
            const std::string where = std::string(screen.name) + ", " + what;
            CheckPanels(ShownPanels(), where, faults);
            CheckTexts(canvas, where, faults);
        }
        // Back to the first screen, so that each step of the tutorial is played on the same one.
        UseScreen(kScreens[0]);
    }

    // The next step, as its script would move the list on, with the curtain up again.
    void NextStep() {
        controller->CurrentIndexCompleted();
        // Waits for the curtain to close, stay dark and open again. With a fade of 0.5 and a hold
        // of 0.3 seconds, for example, that is 1.0 + 0.3 + 0.2 = 1.5 seconds, or about 90 steps.
        // The extra 0.2 seconds, some 12 steps, cover the fraction lost in the cast to int.
        Frames(int((2.0f * TutorialController::kFadeSeconds + TutorialController::kHoldDarkSeconds + 0.2f) /
                   kFrame));
    }

    testing_support::TempDir data, save;
    testing_support::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
    // Owned by the scene, as is the canvas. Both are looked up once in SetUp and stay valid
    // because the test never loads another scene.
    TutorialController* controller = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(TutorialLayoutTest, EveryStepFitsEveryScreenWithKeysAndWithTouch) {
    std::vector<std::string> faults;
    // The two cards over everything (the opening and the completion): whole texts, inside the safe area.
    auto checkModal = [&](const char* panel, const std::string& what) {
        // A hidden card would pass unmeasured, since CheckTexts skips inactive objects. A failed
        // ASSERT leaves only this lambda, and the test goes on with the next card.
        ASSERT_TRUE(Under(panel) && Under(panel)->activeInHierarchy()) << panel;
        for (const Screen& screen : kScreens) {
            UseScreen(screen);
            Frames(1);
            CheckTexts(Under(panel), std::string(screen.name) + ", " + what, faults);
            // Only the card is held to the safe area, not the panel around it. The panel must have
            // a child named Card.
            const Rect card = Drawn(*Under(std::string(panel) + "/Card"));
            if (Outside(card, engine::Canvas::safeArea()))
                faults.push_back(std::string(screen.name) + ": the " + what + " card " + Describe(card) +
                                 " leaves the safe area");
        }
        UseScreen(kScreens[0]);
    };
    checkModal("StartingPanel", "opening");
    // The opening card is closed before the steps, or its texts would be measured again with each
    // of them.
    Under("StartingPanel")->SetActive(false);
    ASSERT_TRUE(Under("HUD/PauseButton") && Under("HUD/PauseButton")->activeInHierarchy());
    // Switched on directly and not through the pause button, so only the layout is tested and the
    // button's own handling doesn't run.
    Under("TutorialPausePanel")->SetActive(true);
    checkModal("TutorialPausePanel", "pause");
    Under("TutorialPausePanel")->SetActive(false);
    const int steps = static_cast<int>(controller->dataHolder.size());
    for (int step = 0; step < steps; ++step) {
        // Each step must still be the current one when its turn comes. If the list had moved on by
        // itself or NextStep had not advanced it, the faults would be reported under the wrong
        // step.
        ASSERT_EQ(controller->currentIndex, step);
        for (const bool touch : {false, true}) {
            pkg::OnScreenControls::SetShown(touch);
            Frames(1);
            const std::string how =
                std::string(touch ? "touch" : "keys") + ", step " + std::to_string(step + 1);
            CheckEveryScreen(how, faults);
            // Steps are counted from 0, so this is the fifth one, whose hint is Hint5. Its later
            // stages are set up by hand, since no player climbs in this test.
            if (step == 4) {
                // On the wall: the climbing hint in the step hint's place, then the drop button.
                GameObject* climb = Under("ClimbHint");
                GameObject* hint = Under("Hint5");
                GameObject* drop = Under("HUD/DropButton");
                ASSERT_TRUE(climb && hint && drop);
                hint->SetActive(false);
                climb->SetActive(true);
                drop->SetActive(true);
                // The rope button is off while the drop button is on, so the two aren't compared
                // with each other.
                Under("HUD/RopeButton")->SetActive(false);
                CheckEveryScreen(how + " on the wall", faults);
                // Climbed up: the hold-on hint, with the drop button once it comes.
                GameObject* hold = Under("HoldHint");
                ASSERT_NE(hold, nullptr);
                climb->SetActive(false);
                hold->SetActive(true);
                CheckEveryScreen(how + " holding on", faults);
                // Everything goes back to how the step began, because the touch pass runs through
                // the same objects after the pass with keys.
                hold->SetActive(false);
                drop->SetActive(false);
                hint->SetActive(true);
                Under("HUD/RopeButton")->SetActive(true);
            }
        }
        // The last step isn't completed this way. FinishTutorial below ends the tutorial and
        // brings up the completion panel.
        if (step + 1 < steps) NextStep();
    }
    controller->FinishTutorial();
    Frames(1);
    checkModal("TutorialComplete", "completion");
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
    // The streamed part is evaluated only when the expectation fails, so front is never called on
    // an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
