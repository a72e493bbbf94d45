// The game-play HUD fits every screen: on a wide and a narrow landscape screen and on a portrait one, each
// also at a phone's density (with a notch), no two panels that show at the same time overlap, and no text
// is cut or drawn past the screen's safe area. Checked for the career level and the open world (its stars,
// quest panels and offers), for each form's controls, with the desktop's key hints and with the touch
// screen's sticks and buttons. The consent screen's terms fit the same screens.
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
#include "game/core/time_script.h"
#include "game/player/player_manager.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "game/ui/ui_manager.h"
#include "packages/joystick/control_bindings.h"
#include "packages/joystick/on_screen_controls.h"
#include "scenes/gameplay/control_hints.h"
#include "scenes/scene_catalog.h"
#include "scenes/splash/cross_scene_managers.h"
#include "support/test_support.h"
#include "support/ui_layout.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Form = PlayerManager::Player;

namespace {

// The simulated time of one engine step. Frames(90) in Open therefore plays 1.5 seconds, however
// long the steps take on the clock.
constexpr float kFrame = 1.0f / 60.0f;
// The four parent_path calls climb from this file through gameplay, scenes and tests to the
// project's root, and data sits below that. Moving the file to another depth needs another count
// of calls.
const fs::path kShippedData =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "data";

using namespace ui_layout;

// A panel of the HUD: a name for the report and the object.
struct Panel {
    std::string name;
    GameObject* object;
    // CheckPanels reads this from the earlier panel of a pair only. The two banners name each
    // other, so the pair is skipped whichever comes first in the list. An empty string matches no
    // panel's name.
    std::string exclusiveWith;  // a panel that never shows at the same time as this one
};

// The fixture measures a real scene rather than a mock-up. SetUp prepares clean process-wide
// state, Open creates the engine and loads a scene, and the checks append a line to a fault list
// instead of failing at once, so that one run reports the faults of many screens and forms
// together.
class HudLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scenes::RegisterAllScenes(); }
    void SetUp() override {
        engine::Application::Reset();
        // The scene works on copies in a temporary folder, so that nothing it writes to its data
        // path reaches the shipped files. copy_file throws when a source is missing, which fails
        // the test here rather than later in a half-loaded scene.
        for (const char* file : {"StaticData.plist", "GameStateData.plist", "settings.json"})
            fs::copy_file(kShippedData / file, data.path() / file);
        engine::Application::Config config;
        config.dataPath = data.path();
        config.savePath = save.path();
        engine::Application::Configure(config);
        engine::Settings::Load(data.path() / "settings.json");
        // Preferences outlive a test, so values left by an earlier one are dropped before the
        // store in this test's own save folder is opened.
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(save.path());
        engine::Input::Reset();
        pkg::ControlBindings::Install();
        pkg::OnScreenControls::ForgetDevices();
        // The screen is set through a free function and not through the engine, so it too would
        // carry over from the test before. The start is the first entry of kScreens.
        UseScreen(kScreens[0]);
    }
    void TearDown() override {
        // The engine goes first, while the preferences, settings and application paths that its
        // objects may still use during destruction are in place. The resets below then leave
        // nothing for the next test.
        engine_.reset();
        UseScreen(kScreens[0]);
        pkg::OnScreenControls::ForgetDevices();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
    }

    void Open(const std::string& scene, int mode) {
        // Both preferences are written before the scene is loaded, so that code that runs while
        // the scene is being built already sees them. Mode 0 is the career and 1 the open world.
        engine::Prefs::SetInt("SelectedMode", mode);
        engine::Prefs::SetInt("TermsShown", 1);
        engine_ = std::make_unique<engine::Engine>();
        // The consent scene is loaded on its own. For the others the cross-scene managers must
        // exist before the load, because the coins and the power bar hang on the permanent panel
        // and not on the scene's HUD.
        if (scene != "Consent") {
            ASSERT_TRUE(scenes::BootstrapCrossSceneManagers());
        }
        ASSERT_TRUE(engine_->LoadSceneNow(scene));
        Frames(90);  // the level shows its HUD once it has started
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(kFrame);
    }

    // Accepts a null root and gives null back, so lookups can be chained through parts that a
    // scene doesn't have. Show ignores such a null and ShownPanels drops it.
    static GameObject* Under(GameObject* root, const std::string& path) {
        return root ? root->FindChild(path) : nullptr;
    }
    static void Show(GameObject* g) {
        if (g) g->SetActive(true);
    }

    // Every panel of the HUD that shows now, the form's controls included.
    std::vector<Panel> ShownPanels() {
        GameObject* hud = UIManager::instance ? UIManager::instance->gamePlay.get() : nullptr;
        // The mission banner is a sibling of the game-play panel and not its child, so it has to
        // be looked up from the canvas above.
        GameObject* canvas = hud ? hud->parent() : nullptr;
        GameObject* permanent = PermenentUIPanelHandler::Instance && PermenentUIPanelHandler::Instance->hud
                                    ? PermenentUIPanelHandler::Instance->hud->gameObject()
                                    : nullptr;
        // The paths are the names of the scene's objects. A path that finds nothing gives a null
        // object, which is filtered out below without a fault, since not every scene has every
        // panel. A panel renamed in the scene must therefore be renamed here to stay under the
        // check.
        std::vector<Panel> all = {
            {"pause button", Under(hud, "PauseButton"), ""},
            {"points", Under(hud, "PointsPanel"), ""},
            {"timer", Under(hud, "Timer"), ""},
            {"video coins button", Under(hud, "VideoCoinsButton"), ""},
            {"key hint line", Under(hud, "ControlsHint"), ""},
            {"minimap", Under(hud, "Minimap"), ""},
            {"wanted stars", Under(hud, "WantedLevel"), ""},
            {"mission banner", Under(canvas, "ObjectivePanel"), "quest objective"},
            {"quest objective", Under(hud, "QuestObjectivePanel"), "mission banner"},
            {"quest cargo", Under(hud, "QuestCargo"), ""},
            {"gift button", Under(hud, "GiftButton"), ""},
            {"new car button", Under(hud, "NewCarButton"), ""},
            {"beat 'em up button", Under(hud, "SecretMode"), ""},
            {"tutorial lesson", Under(hud, "TutorialLessons"), ""},
            {"coins", Under(permanent, "Coins"), ""},
            {"power bar", Under(permanent, "PlayerPower"), ""},
        };
        // The controls of the form shown now, one by one (the transform buttons sit in a group of their own).
        for (const char* group :
             {"RobotControls", "BikeControls", "CarControls", "FlyingCarControls", "TankControls"}) {
            GameObject* g = Under(hud, group);
            if (!g || !g->activeInHierarchy()) continue;
            // A lambda can't call itself by name, so it is handed to itself as a parameter. The
            // written return type is needed because the recursive call comes before the compiler
            // could deduce one.
            auto add = [&](GameObject* parent, auto& self) -> void {
                for (int i = 0; i < parent->transform()->childCount(); ++i) {
                    GameObject* c = parent->transform()->GetChild(i)->gameObject();
                    // The group is opened up instead of being measured as one panel, since its
                    // rectangle would also span the gaps between its buttons. Its buttons are
                    // reported directly under the form's group, without the name TransformButtons.
                    if (c->name() == "TransformButtons") {
                        self(c, self);
                    } else if (c->name() != "Crosshair") {  // over the world, in the middle, while aiming
                        all.push_back({std::string(group) + "/" + c->name(), c, ""});
                    }
                }
            };
            add(g, add);
        }
        std::vector<Panel> shown;
        // A panel that draws nothing has no width. It can't overlap anything, but its position
        // could still be reported as outside the safe area, so it is left out here.
        for (const Panel& p : all)
            if (p.object && Seen(*p.object) && Drawn(*p.object).width > 0.0f) shown.push_back(p);
        return shown;
    }

    // Overlaps of the shown panels and panels outside the safe area, one line each.
    static void CheckPanels(const std::vector<Panel>& panels, const std::string& where,
                            std::vector<std::string>& faults) {
        // The safe area belongs to the current screen, so it is read anew on each call. Callers
        // must have changed the screen and stepped some frames before, or the panels still have
        // their old layout.
        const Rect safe = engine::Canvas::safeArea();
        for (size_t i = 0; i < panels.size(); ++i) {
            const Rect a = Drawn(*panels[i].object);
            // One unit of slack on each side keeps rounding in the layout from counting as a
            // fault.
            if (a.xMin() < safe.xMin() - 1 || a.xMax() > safe.xMax() + 1 || a.yMin() < safe.yMin() - 1 ||
                a.yMax() > safe.yMax() + 1)
                faults.push_back(where + ": " + panels[i].name + " " + Describe(a) +
                                 " leaves the safe area " + Describe(safe));
            for (size_t j = i + 1; j < panels.size(); ++j) {
                if (panels[i].exclusiveWith == panels[j].name) continue;
                const Rect b = Drawn(*panels[j].object);
                // The shared span on each axis: the smaller of the far edges less the larger of
                // the near ones. Panels from 0 to 100 and from 90 to 200 share 100 - 90 = 10,
                // while 0 to 100 and 120 to 200 give -20, a gap. Only a pair that shares more than
                // one unit on both axes overlaps, so panels may touch.
                const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                if (w > 1.0f && h > 1.0f)
                    faults.push_back(where + ": " + panels[i].name + " " + Describe(a) + " overlaps " +
                                     panels[j].name + " " + Describe(b));
            }
        }
    }

    // Every shown text under `root`: drawn whole, inside the safe area and inside the button it labels.
    static void CheckTexts(GameObject* root, const std::string& where, std::vector<std::string>& faults) {
        if (!root) return;
        const Rect safe = engine::Canvas::safeArea();
        std::function<void(GameObject*)> visit = [&](GameObject* g) {
            // An inactive object ends the walk for its whole branch, so the texts of hidden panels
            // are not judged.
            if (!g->activeInHierarchy()) return;
            auto* text = g->GetComponent<engine::Text>();
            if (text && text->enabled() && Seen(*g) && !text->text.empty()) {
                const std::string label = "text \"" + text->text.substr(0, 40) + "\" (" + g->Path() + ")";
                std::string drawnText;
                // The lines the layout kept are joined and compared with the full text. Both sides
                // are counted by the same function, so a smaller count means that part of the text
                // found no room.
                for (const std::string& line : text->lines()) drawnText += line;
                if (Glyphs(drawnText) < Glyphs(text->text))
                    faults.push_back(where + ": " + label +
                                     " is cut: " + std::to_string(text->lines().size()) + " lines shown");
                const Rect r = Drawn(*g);
                if (r.width > 0.0f && (r.xMin() < safe.xMin() - 1 || r.xMax() > safe.xMax() + 1 ||
                                       r.yMin() < safe.yMin() - 1 || r.yMax() > safe.yMax() + 1))
                    faults.push_back(where + ": " + label + " " + Describe(r) + " leaves the safe area " +
                                     Describe(safe));
                GameObject* parent = g->parent();
                if (parent && parent->GetComponent<engine::Button>() && r.width > 0.0f) {
                    // The cast holds because a button is a UI object, whose transform is a
                    // RectTransform.
                    const Rect face = static_cast<engine::RectTransform*>(parent->transform())->WorldRect();
                    // A text whose centre lies off the button's face is a caption placed beside it
                    // and may be wider than the button. For a real label only the left and right
                    // edges are compared.
                    if (face.Contains(r.center()) &&
                        (r.xMin() < face.xMin() - 1 || r.xMax() > face.xMax() + 1))
                        faults.push_back(where + ": " + label + " " + Describe(r) +
                                         " spills out of its button " + Describe(face));
                }
            }
            for (int i = 0; i < g->transform()->childCount(); ++i)
                visit(g->transform()->GetChild(i)->gameObject());
        };
        visit(root);
    }

    // Shows what can show at once besides the opening state: the level timer, the objective banner with a
    // long line, the new-car offer, and in the open world the stars and the quest's cargo.
    static void ShowOptionalPanels(bool openWorld) {
        // Used without a null check because CheckHud, the only caller, has already returned if the
        // manager or its panel is missing.
        GameObject* hud = UIManager::instance->gamePlay.get();
        if (GameObject* timer = Under(hud, "Timer")) {
            // The clock is set only while the timer is still hidden. This function runs again for
            // each screen, and a timer that already shows keeps its running time.
            if (auto* clock = timer->GetComponent<TimeScript>(); clock && !timer->activeSelf())
                clock->ResetTime(600.0f);
            Show(timer);
        }
        Show(Under(hud, "NewCarButton"));
        if (GameObject* banner = Under(hud->parent(), "ObjectivePanel")) {
            Show(banner);
            if (auto* t = banner->FindChild("Statement")) {
                auto* text = t->GetComponent<engine::Text>();
                // A statement that the scene has already filled in is measured as it is. The long
                // line only stands in for an empty one, which CheckTexts would skip.
                if (text->text.empty()) text->text = "SAVE THE CITY FROM EVIL ROBOTS AND WARLORDS!";
            }
        }
        if (GameObject* lesson = Under(hud, "TutorialLessons/LessonStrip")) {
            Show(lesson);
            if (auto* t = lesson->FindChild("LessonText")) {
                Show(t);
                auto* text = t->GetComponent<engine::Text>();
                if (text->text.empty()) text->text = "LOOK AROUND: DRAG THE SCREEN OR MOVE THE MOUSE";
            }
        }
        if (openWorld) {
            Show(Under(hud, "WantedLevel"));
            Show(Under(hud, "QuestCargo"));
        }
    }

    // Every screen, every form, with the key hints or the on-screen controls.
    std::vector<std::string> CheckHud(bool openWorld, bool touch) {
        std::vector<std::string> faults;
        // Set once for the whole pass, before the first form is enabled, so that each form is
        // measured with the same kind of controls.
        pkg::OnScreenControls::SetShown(touch);
        PlayerManager* player = PlayerManager::instance.get();
        if (!player || !UIManager::instance || !UIManager::instance->gamePlay) {
            faults.push_back("no game-play HUD");
            return faults;
        }
        for (Form form : {Form::robot, Form::bike, Form::car, Form::flyingcar, Form::tank}) {
            // The form is switched through the player manager, as its groups of controls depend on
            // it. The two frames let the switch reach the HUD before the hint line is read.
            player->EnablePlayer(form);
            Frames(2);
            // The hint line follows the form.
            if (GameObject* hint = Under(UIManager::instance->gamePlay.get(), "ControlsHint/Text")) {
                const std::string& line = hint->GetComponent<engine::Text>()->text;
                // The form's enum value is the index given to ControlsHint, so the two must keep
                // the same order. The text is compared in the touch pass too.
                if (line != scenes::gameplay::ControlsHint(int(form)))
                    faults.push_back("form " + std::to_string(int(form)) + ": the key hint line reads \"" +
                                     line + "\"");
            } else {
                faults.push_back("no key hint line");
            }
            for (const Screen& screen : kScreens) {
                UseScreen(screen);
                // Repeated for each screen, because the frames in between run the game, which may
                // hide a panel again. The frames after it let the new size and the newly shown
                // panels be laid out before they are measured.
                ShowOptionalPanels(openWorld);
                Frames(2);
                std::ostringstream where;
                where << screen.name << ", " << (touch ? "touch" : "keys") << ", form " << int(form);
                CheckPanels(ShownPanels(), where.str(), faults);
                // Starts at the canvas above the HUD, so that the mission banner's text is
                // included.
                CheckTexts(UIManager::instance->gamePlay->parent(), where.str(), faults);
                if (PermenentUIPanelHandler::Instance && PermenentUIPanelHandler::Instance->hud)
                    CheckTexts(PermenentUIPanelHandler::Instance->hud->gameObject(), where.str(), faults);
            }
        }
        return faults;
    }

    // Keeps a failure readable: 45 faults print 40 lines and then "... and 5 more". The caller
    // prints the full count in front.
    static std::string Report(const std::vector<std::string>& faults) {
        std::string out;
        for (size_t i = 0; i < faults.size() && i < 40; ++i) out += "\n  " + faults[i];
        if (faults.size() > 40) out += "\n  ... and " + std::to_string(faults.size() - 40) + " more";
        return out;
    }

    testing_support::LogCapture log;
    testing_support::TempDir data, save;
    // A pointer, so that the engine can be created in Open, after SetUp has configured the
    // application, and destroyed first in TearDown.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(HudLayoutTest, CareerHudFitsEveryScreenWithKeysAndWithTouch) {
    Open("GamePlay", 0);
    for (bool touch : {false, true}) {
        const auto faults = CheckHud(false, touch);
        EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << Report(faults);
    }
    // The pause panel's card (the controls list, the buttons) shrinks onto a small screen.
    UIManager::instance->UIHandler(UIState::pause);
    GameObject* pause = UIManager::instance->pause.get();
    // CheckTexts returns at once for an inactive root, so without this check a pause panel that
    // failed to open would pass with no faults.
    ASSERT_TRUE(pause && pause->activeInHierarchy());
    std::vector<std::string> faults;
    for (const Screen& screen : kScreens) {
        UseScreen(screen);
        Frames(2);
        CheckTexts(pause, std::string(screen.name) + ", paused", faults);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << Report(faults);
}

TEST_F(HudLayoutTest, OpenWorldHudFitsEveryScreenWithKeysAndWithTouch) {
    Open("DuskwebGamePlay", 1);
    for (bool touch : {false, true}) {
        auto faults = CheckHud(true, touch);
        // The quest's objective takes the banner's place while a quest runs.
        GameObject* hud = UIManager::instance->gamePlay.get();
        if (GameObject* quest = Under(hud, "QuestObjectivePanel")) {
            Show(quest);
            // CheckHud has left the banner on. It goes off so that the panels measured are those
            // that stand together while a quest runs.
            if (GameObject* banner = Under(hud->parent(), "ObjectivePanel")) banner->SetActive(false);
            for (const Screen& screen : kScreens) {
                UseScreen(screen);
                Frames(2);
                CheckPanels(ShownPanels(), std::string(screen.name) + ", quest running", faults);
                CheckTexts(quest, std::string(screen.name) + ", quest running", faults);
            }
            // Hidden again so that the touch pass starts from the same state as the pass with
            // keys. The banner is brought back by ShowOptionalPanels.
            quest->SetActive(false);
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << Report(faults);
    }
    // The overlays over the HUD, the weapon chooser and the incoming call, shrink onto a small screen.
    std::vector<std::string> faults;
    GameObject* hud = UIManager::instance->gamePlay.get();
    for (const char* overlay : {"WeaponSlot", "QuestCallPanel"}) {
        GameObject* g = Under(hud, overlay);
        if (!g) {
            faults.push_back(std::string("no ") + overlay);
            continue;
        }
        Show(g);
        for (const Screen& screen : kScreens) {
            UseScreen(screen);
            Frames(2);
            CheckTexts(g, std::string(screen.name) + ", " + overlay, faults);
            // An overlay lies over the HUD on purpose, so it is given to CheckPanels alone. With
            // one entry there are no pairs, and only the safe area is tested.
            std::vector<Panel> whole = {{overlay, g, ""}};
            CheckPanels(whole, std::string(screen.name), faults);
        }
        // Off before the next one, so that the two overlays are never laid out together.
        g->SetActive(false);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << Report(faults);
}

TEST_F(HudLayoutTest, ConsentTermsFitEveryScreen) {
    Open("Consent", 0);
    GameObject* terms = GameObject::Find("TermsPanel");
    ASSERT_NE(terms, nullptr);
    std::vector<std::string> faults;
    for (const Screen& screen : kScreens) {
        UseScreen(screen);
        Frames(2);
        CheckTexts(terms, screen.name, faults);
        // The buttons stay clear of the terms and of each other.
        std::vector<Panel> parts;
        // These four are the card's direct parts and are compared pair by pair. Each name must
        // match the scene's object, as one that isn't found is left out.
        for (const char* name : {"Title", "Body", "YesButton", "NoButton"})
            if (GameObject* g = terms->FindChild(name)) parts.push_back({name, g, ""});
        CheckPanels(parts, screen.name, faults);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << Report(faults);
}

}  // namespace
