// The player's settings: choices kept in the save folder's settings store win over the packaged settings
// and come back after a restart; a key pressed on the settings panel becomes a control's key and stays so
// after a restart; the HUD scale sizes a canvas.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/ui/ui.h"
#include "game/menus/hud_scaler.h"
#include "game/menus/settings_panel_handler.h"
#include "packages/joystick/control_bindings.h"
#include "support/test_support.h"

namespace {

using engine::KeyCode;

constexpr float kFrame = 1.0f / 60.0f;
// The tests choose values that differ from these, so a value read back tells whether it came from
// the player or from the package.
constexpr const char* kPackaged =
    R"({"audio": {"volume": 0.8}, "accessibility": {"invertY": false, "hudScale": 1.0, "holdToAim": true}})";

// Works on the static Settings, Prefs and Input services alone, without an engine. Each test has
// its own temporary save folder, and Restart repeats the start-up on that same folder, so only
// what was stored there can come back.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed before it is cleared, so the wipe concerns what an earlier test left in memory;
        // the new store is opened after that.
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Prefs::Open(save.path());
        engine::Input::Reset();
        ASSERT_TRUE(engine::Settings::LoadFromString(kPackaged));
        // Installed last because it applies the stored keys and accessibility choices to Input,
        // which needs both the prefs and the settings loaded.
        pkg::ControlBindings::Install();
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Input::Reset();
    }
    // A restart: the store written and read back, the controls installed again from nothing.
    void Restart() {
        // The order carries the test: with the store closed, DeleteAll empties only the memory,
        // and Open then reads the choices back from the folder.
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        // Clears keys and flags in Input, so what a test finds there afterwards must have been
        // applied again by Install.
        engine::Input::Reset();
        engine::Prefs::Open(save.path());
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(engine::Settings::LoadFromString(kPackaged));
        pkg::ControlBindings::Install();
    }

    testing_support::TempDir save;
    testing_support::LogCapture log;
};

TEST_F(SettingsTest, ThePlayersChoicesWinOverThePackagedSettingsAndComeBackAfterARestart) {
    // The fallback of 1.0 differs from the packaged 0.8, so the result shows that the setting was
    // found.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("audio.volume", 1.0f), 0.8f);
    const int before = engine::Settings::Revision();
    engine::Settings::SetPlayerFloat("audio.volume", 0.25f);
    engine::Settings::SetPlayerBool("accessibility.invertY", true);
    engine::Settings::SetPlayerBool("accessibility.holdToAim", false);
    engine::Settings::SetPlayerFloat("accessibility.hudScale", 1.25f);
    EXPECT_GT(engine::Settings::Revision(), before);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("audio.volume", 1.0f), 0.25f);
    EXPECT_TRUE(engine::Settings::GetBool("accessibility.invertY", false));
    // Input keeps its own flags, so choices made while running are carried over by this call.
    // After a restart Install does it.
    engine::InputBindings::ApplySettings();
    EXPECT_TRUE(engine::Input::invertY());
    // The two are opposites: holdToAim set to false makes the Aim button a toggle.
    EXPECT_TRUE(engine::Input::buttonToggle("Aim"));

    Restart();
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("audio.volume", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("accessibility.hudScale", 1.0f), 1.25f);
    EXPECT_TRUE(engine::Input::invertY());  // applied at start, as the game starts
    EXPECT_TRUE(engine::Input::buttonToggle("Aim"));

    // Forgetting a choice brings the packaged value back.
    engine::Settings::ForgetPlayer("audio.volume");
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("audio.volume", 1.0f), 0.8f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SettingsTest, AStoredChoiceOfTheWrongKindIsReportedOnceAndThePackagedValueUsed) {
    // Written directly under the key the settings use for a player's choice, "Setting." followed
    // by the setting's path, to put a text where a number belongs.
    engine::Prefs::SetString("Setting.audio.volume", "loud");
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("audio.volume", 1.0f), 0.8f);
    // The second read must give the packaged value again without a second report.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("audio.volume", 1.0f), 0.8f);
    int warnings = 0;
    // Each log line that names the key adds 1 to the count, the others add 0.
    for (const std::string& line : log.lines())
        warnings += line.find("Setting.audio.volume") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// Adds an engine with a small settings panel holding one key row. The engine lives through
// Restart, which renews only the stored and static state.
class SettingsPanelTest : public SettingsTest {
protected:
    SettingsPanelHandler* Panel() {
        engine::GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* g = engine::CreateUIObject("Settings", canvas);
        // The object stays inactive until the prompt and the key row are set, so the panel finds
        // them when SetActive(true) starts it. The rebinding test reads "SPACE" from the row
        // without running a frame.
        g->SetActive(false);
        auto* panel = g->AddComponent<SettingsPanelHandler>();
        panel->prompt = engine::CreateUIObject("Prompt", g)->AddComponent<engine::Text>();
        panel->keyRows.push_back(
            {"Jump", engine::CreateUIObject("JumpKeys", g)->AddComponent<engine::Text>()});
        g->SetActive(true);
        return panel;
    }
    // Down and up each get a frame of their own, so the key is seen as pressed and is no longer
    // held when the next step of the test begins.
    void Press(KeyCode key) {
        engine::Input::QueueKey(key, true);
        engine.Step(kFrame);
        engine::Input::QueueKey(key, false);
        engine.Step(kFrame);
    }
    // The member does not hide the namespace of the same name, because a lookup before "::"
    // considers only namespaces and types.
    engine::Engine engine;
};

TEST_F(SettingsPanelTest, AKeyPressedAfterChoosingAControlBecomesItsKeyAndStaysAfterARestart) {
    SettingsPanelHandler* panel = Panel();
    EXPECT_EQ(panel->keyRows[0].keys->text, "SPACE");
    int changes = 0;
    // The event is static and outlives the test, while the lambda refers to a local counter. The
    // handle is kept so that the handler can be removed before the test ends.
    auto handle = SettingsPanelHandler::bindingsChanged += [&changes] { ++changes; };
    panel->StartRebind("Jump");
    // The prompt shows the control's display name, while code and stored bindings use "Jump".
    EXPECT_EQ(panel->prompt->text, "PRESS A KEY FOR JUMP / FLY UP  (ESC KEEPS IT)");
    Press(KeyCode::J);
    // The new key replaces Space instead of being added to it.
    EXPECT_EQ(engine::Input::GetButtonKeys("Jump"), (std::vector<KeyCode>{KeyCode::J}));
    EXPECT_EQ(panel->keyRows[0].keys->text, "J");
    EXPECT_EQ(panel->prompt->text, "JUMP / FLY UP: J");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(panel->waitingFor.empty());

    // Escape keeps the key as it is.
    panel->StartRebind("Jump");
    Press(KeyCode::Escape);
    EXPECT_EQ(engine::Input::GetButtonKeys("Jump"), (std::vector<KeyCode>{KeyCode::J}));
    // Still 1: a cancelled rebinding does not announce a change.
    EXPECT_EQ(changes, 1);

    Restart();
    EXPECT_EQ(engine::Input::GetButtonKeys("Jump"), (std::vector<KeyCode>{KeyCode::J}));
    EXPECT_EQ(engine::InputBindings::Describe("Jump"), "J");

    // Back to the defaults, for this run and the next.
    SettingsPanelHandler::bindingsChanged -= handle;
    // A new panel does the reset. Its key must also leave the store, or the restart below would
    // bring J back.
    Panel()->ResetKeys();
    EXPECT_EQ(engine::Input::GetButtonKeys("Jump"), (std::vector<KeyCode>{KeyCode::Space}));
    Restart();
    EXPECT_EQ(engine::Input::GetButtonKeys("Jump"), (std::vector<KeyCode>{KeyCode::Space}));
}

TEST_F(SettingsPanelTest, TheClickThatStartsARebindingIsNotTakenForTheNewKey) {
    SettingsPanelHandler* panel = Panel();
    // The button goes down one frame before the rebinding starts and is released afterwards. The
    // panel is therefore waiting while the button is still held, and must take neither the hold
    // nor the release as a key.
    engine::Input::QueueMouseButton(0, true);
    engine.Step(kFrame);
    panel->StartRebind("Rope");  // as the button's click handler does, in the frame the mouse went down
    engine.Step(kFrame);
    engine::Input::QueueMouseButton(0, false);
    engine.Step(kFrame);
    // Still waiting, with the default key E in place.
    EXPECT_EQ(panel->waitingFor, "Rope");
    EXPECT_EQ(engine::Input::GetButtonKeys("Rope"), (std::vector<KeyCode>{KeyCode::E}));
}

TEST_F(SettingsPanelTest, TheHudScaleSizesTheCanvasOnceChosen) {
    engine::GameObject* g = engine::CreateUIObject("Hud", nullptr);
    auto* canvas = g->AddComponent<engine::Canvas>();
    g->AddComponent<HudScaler>();
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(canvas->referenceResolution.x, 1280.0f);
    engine::Settings::SetPlayerFloat("accessibility.hudScale", 1.25f);
    engine.Step(kFrame);
    // The reference size is divided by the scale: 1280 / 1.25 = 1024 and 720 / 1.25 = 576. A
    // smaller reference makes the same elements larger on the screen.
    EXPECT_FLOAT_EQ(canvas->referenceResolution.x, 1024.0f);
    EXPECT_FLOAT_EQ(canvas->referenceResolution.y, 576.0f);
    engine::Settings::SetPlayerFloat("accessibility.hudScale", 9.0f);  // beyond the range: the largest
    engine.Step(kFrame);
    // 9.0 is limited to 1.5, which gives about 853.3.
    EXPECT_FLOAT_EQ(canvas->referenceResolution.x, 1280.0f / 1.5f);
}

}  // namespace
