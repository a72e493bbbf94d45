// SettingsPanelHandler: the player's choices, applied at once and kept in the settings store.
#include "game/menus/settings_panel_handler.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/input/key_code.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "packages/joystick/control_bindings.h"

namespace {

// Fills the panel's widgets from the stored settings, writes the player's changes back, and turns
// the next key press into a control's new key. OnEnable sets the widgets with `refreshing_`
// raised; the change handlers return early while it is up, so a stored value is not taken for a
// new choice. Rebinding spans several frames: StartRebind notes the control and the frame, then
// Update waits for a key. `waitingFor` is the whole state of that wait, and clearing it ends the
// wait.
constexpr const char* kVolume = "audio.volume";
constexpr const char* kInvertY = "accessibility.invertY";
constexpr const char* kHudScale = "accessibility.hudScale";
constexpr const char* kHoldToAim = "accessibility.holdToAim";
constexpr const char* kHint = "TAP A KEY TO CHANGE IT";

// Rounds to the nearest percent instead of cutting off: 1.096 shows as "110%", where a plain cast
// would give 109.
std::string Percent(float fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

// A control missing from the rebindable list falls back to its own name, so the prompt still names
// something.
std::string LabelOf(const std::string& control) {
    for (const pkg::RebindableControl& c : pkg::ControlBindings::Rebindable())
        if (c.name == control) return c.label;
    return control;
}

}  // namespace

std::string SettingsPanelHandler::KeysOf(const std::string& control) {
    return pkg::ControlBindings::ButtonLabel(control);
}

void SettingsPanelHandler::OnEnable() {
    refreshing_ = true;
    const float volume = engine::Settings::GetFloat(kVolume, 1.0f);
    // The store holds a fraction and the slider runs to 100: a stored 0.8 sets it to 80.
    if (engine::Slider* s = volumeSlider.get()) s->SetValue(volume * 100.0f);
    if (engine::Text* t = volumeText.get()) t->text = Percent(volume);
    if (engine::Toggle* t = invertYToggle.get()) t->SetIsOn(engine::Settings::GetBool(kInvertY, false));
    const float scale = engine::Settings::GetFloat(kHudScale, 1.0f);
    if (engine::Slider* s = hudScaleSlider.get()) s->SetValue(scale);
    if (engine::Text* t = hudScaleText.get()) t->text = Percent(scale);
    if (engine::Toggle* t = holdToAimToggle.get()) t->SetIsOn(engine::Settings::GetBool(kHoldToAim, true));
    refreshing_ = false;
    // Drops a rebinding left open earlier; otherwise the first key pressed after reopening would
    // be bound.
    waitingFor.clear();
    ShowPrompt(kHint);
    RefreshRows();
}

void SettingsPanelHandler::OnVolumeChanged(float percent) {
    if (refreshing_) return;
    // Back from percent to the stored fraction: 80 gives 0.8, and anything over 100 is held at
    // 1.0.
    const float fraction = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    engine::Settings::SetPlayerFloat(kVolume, fraction);
    if (engine::Text* t = volumeText.get()) t->text = Percent(fraction);
}

void SettingsPanelHandler::OnInvertY(bool on) {
    if (refreshing_) return;
    engine::Settings::SetPlayerBool(kInvertY, on);
    // Comes after the write, so that the new choice is already in the store when the bindings are
    // applied.
    engine::InputBindings::ApplySettings();
}

void SettingsPanelHandler::OnHudScale(float scale) {
    if (refreshing_) return;
    // Clamped before both the write and the label, so the two agree: 2.0 is stored as 1.5 and
    // shown as "150%".
    scale = std::clamp(scale, kHudScaleMin, kHudScaleMax);
    engine::Settings::SetPlayerFloat(kHudScale, scale);
    if (engine::Text* t = hudScaleText.get()) t->text = Percent(scale);
}

void SettingsPanelHandler::OnHoldToAim(bool on) {
    if (refreshing_) return;
    engine::Settings::SetPlayerBool(kHoldToAim, on);
    engine::InputBindings::ApplySettings();
}

void SettingsPanelHandler::StartRebind(const std::string& control) {
    waitingFor = control;
    rebindFrame_ = static_cast<int>(engine::Time::frameCount());
    ShowPrompt("PRESS A KEY FOR " + LabelOf(control) + "  (ESC KEEPS IT)");
}

void SettingsPanelHandler::CancelRebind() {
    waitingFor.clear();
    ShowPrompt(kHint);
}

void SettingsPanelHandler::Update() {
    // A rebinding started in frame 500 is first looked at in frame 501, so the press that started
    // it is not taken as the key.
    if (waitingFor.empty() || static_cast<int>(engine::Time::frameCount()) <= rebindFrame_) return;
    if (!engine::Input::anyKeyDown()) return;
    // Tested ahead of the scan below, which would otherwise bind Escape itself.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        CancelRebind();
        return;
    }
    // Code 0 is skipped. When several keys go down in one frame the lowest code wins, as the scan
    // returns after the first.
    for (int k = 1; k < engine::kKeyCodeCount; ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (!engine::Input::GetKeyDown(key)) continue;
        // Copied because the wait is cleared before the name is used for the binding and the
        // prompt.
        const std::string control = waitingFor;
        waitingFor.clear();
        if (pkg::ControlBindings::BindKey(control, key)) {
            ShowPrompt(LabelOf(control) + ": " + pkg::ControlBindings::KeyLabel(key));
            RefreshRows();
            engine::Prefs::Save();
            // Raised last, so that listeners run with the new key bound and the rows already
            // rewritten.
            bindingsChanged();
        }
        return;
    }
}

void SettingsPanelHandler::ResetKeys() {
    // Ends any wait first, so that the next key press does not change a control just reset.
    waitingFor.clear();
    pkg::ControlBindings::ResetToDefaults();
    ShowPrompt("KEYS BACK TO THEIR DEFAULTS");
    RefreshRows();
    engine::Prefs::Save();
    bindingsChanged();
}

void SettingsPanelHandler::SaveChoices() { engine::Prefs::Save(); }

void SettingsPanelHandler::RefreshRows() {
    for (KeyRow& row : keyRows)
        if (engine::Text* t = row.keys.get()) t->text = KeysOf(row.control);
}

void SettingsPanelHandler::ShowPrompt(const std::string& text) {
    if (engine::Text* t = prompt.get()) t->text = text;
}

REFLECT_DEFINE(SettingsPanelHandler)
