// SettingsPanelHandler: the player's settings, in the menu and in the pause panel: the sound volume, the
// inverted look, the HUD scale, holding or toggling to aim, and the keys of the controls (press a control's
// key button, then the new key; Escape keeps the old one). Every choice is kept in the save folder's
// settings store at once and wins over the packaged settings from then on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class SettingsPanelHandler : public engine::Component {
public:
    // One control's row: its name and the label of its key button.
    struct KeyRow {
        std::string control;             // "Fire"
        engine::Ref<engine::Text> keys;  // "LEFT MOUSE / LEFT CTRL"
    };

    engine::Ref<engine::Slider> volumeSlider;     // 0..100 %
    engine::Ref<engine::Text> volumeText;         // "80%"
    engine::Ref<engine::Toggle> invertYToggle;    // on: moving the mouse up looks down
    engine::Ref<engine::Slider> hudScaleSlider;   // kHudScaleMin..kHudScaleMax
    engine::Ref<engine::Text> hudScaleText;       // "110%"
    engine::Ref<engine::Toggle> holdToAimToggle;  // on: aim while held; off: a press toggles aiming
    std::vector<KeyRow> keyRows;
    engine::Ref<engine::Text> prompt;  // "PRESS A KEY FOR ATTACK", or the hint
    std::string waitingFor;            // the control waiting for its new key ("" when none)

    static constexpr float kHudScaleMin = 0.75f;
    static constexpr float kHudScaleMax = 1.5f;
    // Raised after a control got a new key or the keys went back to their defaults (hints refresh).
    static inline engine::Event<> bindingsChanged;

    void OnEnable() override;  // the controls show the current choices
    void Update() override;    // the key for a waiting control

    void OnVolumeChanged(float percent);
    void OnInvertY(bool on);
    void OnHudScale(float scale);
    void OnHoldToAim(bool on);
    // The next key pressed (in a later frame) becomes `control`'s key.
    void StartRebind(const std::string& control);
    void CancelRebind();
    // Every control back to its default keys.
    void ResetKeys();
    // Writes the store to disk (also done on closing the panel).
    void SaveChoices();

    // The key text of a control as the rows show it.
    static std::string KeysOf(const std::string& control);

private:
    void RefreshRows();
    void ShowPrompt(const std::string& text);
    bool refreshing_ = false;  // the controls are being set from the choices, not by the player
    int rebindFrame_ = -1;     // the frame the rebinding started (its own click is not the key)
};

REFLECT_OUT_OF_LINE(SettingsPanelHandler, FIELD(volumeSlider), FIELD(volumeText), FIELD(invertYToggle),
                    FIELD(hudScaleSlider), FIELD(hudScaleText), FIELD(holdToAimToggle), FIELD(prompt),
                    FIELD(waitingFor), OP(OnVolumeChanged), OP(OnInvertY), OP(OnHudScale), OP(OnHoldToAim),
                    OP(StartRebind), OP(CancelRebind), OP(ResetKeys), OP(SaveChoices))
