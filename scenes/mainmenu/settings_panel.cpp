// Building the settings panel.
#include "scenes/mainmenu/settings_panel.h"

#include "engine/ui/ui.h"
#include "game/menus/settings_panel_handler.h"
#include "packages/joystick/control_bindings.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"
#include "scenes/mainmenu/menu_layout.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

// Shared by the slider tracks and by the switches in their off state. Switch builds its track in
// this colour and SwitchLook paints it back, so a new switch already looks off before the first
// Update.
const Color kTrack{0.0f, 0.0f, 0.0f, 0.5f};

// A captioned row of the left column; returns the row.
GameObject* SettingRow(GameObject* column, const std::string& name, const std::string& caption, float y) {
    // Rows are 84 units high and the callers place them 98 apart (0, -98, -196, -294), which
    // leaves a gap of 14 between neighbours.
    engine::Image* row =
        ui::Card(name, column, ui::kTopLeft, Vector2(0.0f, y), Vector2(400.0f, 84.0f), ui::kInkSoft, 16);
    ui::Label("Caption", row->gameObject(), caption, 18, ui::kTopLeft, Vector2(18.0f, -6.0f),
              Vector2(260.0f, 30.0f), ui::kMuted, TextAnchor::MiddleLeft, true);
    return row->gameObject();
}

// The value label comes back through the valueText reference and starts empty; nothing here writes
// the number into it. The caller must store that pointer before it passes the same variable to the
// next call.
engine::Slider* Slider(GameObject* row, float min, float max, bool whole, engine::Text*& valueText) {
    GameObject* track =
        ui::Card("Slider", row, ui::kBottomLeft, Vector2(18.0f, 16.0f), Vector2(270.0f, 18.0f), kTrack, 9)
            ->gameObject();
    GameObject* fillArea = ui::Fill("Fill Area", track);
    engine::Image* fill =
        ui::Card("Fill", fillArea, ui::kTopLeft, Vector2(0.0f), Vector2(0.0f), ui::kCyan, 0);
    // The card is created with zero size because Stretch and then the slider, through fillRect,
    // set its extent. It takes no raycasts, unlike the handle, which is the slider's target
    // graphic.
    fill->rectTransform()->Stretch();
    fill->raycastTarget = false;
    GameObject* handleArea = ui::Fill("Handle Slide Area", track);
    engine::Image* handle = ui::Icon("Handle", handleArea, sprites::Circle(40, 4), ui::kCentre, Vector2(0.0f),
                                     Vector2(34.0f), ui::kWhite);
    // The anchors pin the handle to one x and spread it over the full height of its area, so the
    // 16 below is added to that height: over the 18-unit track this gives 34, equal to the width,
    // and the circle stays round.
    handle->rectTransform()->SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f));
    handle->rectTransform()->SetSizeDelta(Vector2(34.0f, 16.0f));
    handle->raycastTarget = true;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(whole);
    valueText = ui::Label("Value", row, "", 22, ui::kBottomRight, Vector2(-18.0f, 6.0f),
                          Vector2(90.0f, 36.0f), ui::kWhite, TextAnchor::MiddleRight, true);
    return slider;
}

}  // namespace

// The look of an on/off switch: green with "ON" while on, the dark track with "OFF" while off.
class SwitchLook : public engine::Component {
public:
    // Switch fills these three after adding the component; Update tests each one before using it.
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::Text> label;

    // -1 equals neither 0 nor 1, so the first Update after the panel opens repaints the switch
    // even if its state did not change meanwhile.
    void OnEnable() override { shown_ = -1; }
    // One bool compare a frame while the panel is open; the look follows whoever set the switch.
    void Update() override {
        const engine::Toggle* t = toggle.get();
        // Leaves early while the state on show is current. When a lit switch is turned off, 0
        // differs from shown_ = 1, so the track turns dark and the label reads "OFF"; the next
        // frame compares 0 with 0 and stops here.
        if (!t || static_cast<int>(t->isOn()) == shown_) return;
        shown_ = t->isOn() ? 1 : 0;
        if (engine::Image* back = track.get()) back->color = t->isOn() ? ui::kGreen : kTrack;
        if (engine::Text* l = label.get()) {
            l->text = t->isOn() ? "ON" : "OFF";
            l->color = t->isOn() ? ui::kInk : ui::kMuted;
        }
    }

private:
    int shown_ = -1;  // the state on show (-1 before the first look)
};
REFLECT(SwitchLook, FIELD(toggle), FIELD(track), FIELD(label))

namespace {

// An on/off switch at the right of the row.
engine::Toggle* Switch(GameObject* row) {
    engine::Image* track =
        ui::Card("Switch", row, ui::kBottomRight, Vector2(-18.0f, 12.0f), Vector2(110.0f, 40.0f), kTrack, 20);
    engine::Text* label = ui::Label("Text", track->gameObject(), "OFF", 17, ui::kCentre, Vector2(0.0f),
                                    Vector2(110.0f, 40.0f), ui::kMuted, TextAnchor::MiddleCenter, true);
    // The toggle and its look sit on the same object, so hiding the panel stops both. The look
    // polls the toggle instead of listening to it, which leaves onValueChanged to the settings
    // handler.
    auto* toggle = track->gameObject()->AddComponent<engine::Toggle>();
    auto* look = track->gameObject()->AddComponent<SwitchLook>();
    look->toggle = toggle;
    look->track = track;
    look->label = label;
    return toggle;
}

}  // namespace

// Builds the widgets first, hands their pointers to the handler on the panel object, and hides the
// panel last. The caller opens it by activating the returned object.
GameObject* BuildSettingsPanel(GameObject* parent, std::function<void()> onClose) {
    GameObject* panel = ui::Fill("SettingsPanel", parent);
    GameObject* card = ui::ModalCard(panel, Vector2(940.0f, 620.0f), ui::kCyan);
    card->AddComponent<AdaptiveRect>()->Both(ui::kCentre, Vector2(0.0f));
    auto* handler = panel->AddComponent<SettingsPanelHandler>();
    ui::Label("Heading", card, "SETTINGS", 44, ui::kTop, Vector2(0.0f, -22.0f), Vector2(600.0f, 60.0f),
              ui::kWhite, TextAnchor::MiddleCenter, true);
    // The button callbacks hold these references instead of raw pointers and test them on each
    // click, before touching the panel or its handler.
    engine::Ref<GameObject> self(panel);
    engine::Ref<SettingsPanelHandler> settings(handler);
    // The order matters: a key capture still waiting is cancelled before the choices are saved,
    // and onClose runs last, when the panel is already hidden. onClose is tested because its
    // default is an empty function, and calling one of those throws.
    auto close = [self, settings, onClose] {
        if (SettingsPanelHandler* s = settings.get()) {
            s->CancelRebind();
            s->SaveChoices();
        }
        if (self) self->SetActive(false);
        if (onClose) onClose();
    };
    ui::RoundButton("CloseButton", card, sprites::CrossIcon(48), ui::kTopRight, Vector2(-18.0f, -18.0f),
                    56.0f, ui::kRed)
        ->onClick += close;

    // ---- left: sound, look, HUD size, aiming
    GameObject* left =
        ui::Element("General", card, ui::kTopLeft, Vector2(34.0f, -100.0f), Vector2(400.0f, 480.0f));
    // One variable serves both sliders: each call to Slider overwrites it, so it is copied into
    // the handler straight after.
    engine::Text* value = nullptr;
    handler->volumeSlider =
        Slider(SettingRow(left, "Volume", "SOUND VOLUME", 0.0f), 0.0f, 100.0f, true, value);
    handler->volumeText = value;
    // The listener is added only after Slider has set the limits and volumeText is stored, so
    // value changes during set-up do not reach the handler.
    handler->volumeSlider->onValueChanged.Add(handler, [handler](float v) { handler->OnVolumeChanged(v); });
    handler->hudScaleSlider =
        Slider(SettingRow(left, "HudScale", "HUD SIZE", -98.0f), SettingsPanelHandler::kHudScaleMin,
               SettingsPanelHandler::kHudScaleMax, false, value);
    handler->hudScaleText = value;
    handler->hudScaleSlider->onValueChanged.Add(handler, [handler](float v) { handler->OnHudScale(v); });
    handler->invertYToggle = Switch(SettingRow(left, "InvertY", "INVERT LOOK UP / DOWN", -196.0f));
    handler->invertYToggle->onValueChanged.Add(handler, [handler](bool on) { handler->OnInvertY(on); });
    handler->holdToAimToggle = Switch(SettingRow(left, "HoldToAim", "HOLD TO AIM (OFF: TAP)", -294.0f));
    handler->holdToAimToggle->onValueChanged.Add(handler, [handler](bool on) { handler->OnHoldToAim(on); });

    // ---- right: the keys of the controls
    GameObject* right =
        ui::Element("Controls", card, ui::kTopRight, Vector2(-34.0f, -100.0f), Vector2(440.0f, 480.0f));
    ui::Label("Caption", right, "KEYS", 18, ui::kTopLeft, Vector2(4.0f, 0.0f), Vector2(200.0f, 26.0f),
              ui::kCyan, TextAnchor::MiddleLeft, true);
    const auto& controls = pkg::ControlBindings::Rebindable();
    for (size_t i = 0; i < controls.size(); ++i) {
        // Each row is 31 high on a pitch of 34, below the caption. Row 0 starts at -30, row 1 at
        // -64, and row 12 ends at -469. The 480-unit column therefore holds 13 rows; a fourteenth
        // would end at -503.
        const float y = -30.0f - static_cast<float>(i) * 34.0f;
        GameObject* row = ui::Card("Row" + std::to_string(i), right, ui::kTopLeft, Vector2(0.0f, y),
                                   Vector2(440.0f, 31.0f), ui::kInkSoft, 10)
                              ->gameObject();
        ui::Label("Action", row, controls[i].label, 15, ui::kTopLeft, Vector2(14.0f, 0.0f),
                  Vector2(200.0f, 31.0f), ui::kMuted, TextAnchor::MiddleLeft, true);
        engine::Button* key =
            ui::Button("KeyButton", row, "", ui::kTopRight, Vector2(-3.0f, -2.0f), Vector2(240.0f, 27.0f),
                       Color(0.2f, 0.26f, 0.4f, 1.0f), nullptr, ui::kWhite, 14);
        // Relies on ui::Button putting its caption on a child named "Text"; renaming that child
        // there breaks this lookup.
        engine::Text* keys = key->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        // Pairs the control's name with its caption, left blank above, so that the handler can
        // write the bound keys into it.
        handler->keyRows.push_back({controls[i].name, keys});
        // The callback keeps its own copy of the name, so a later click depends neither on the
        // loop index nor on the list of controls.
        const std::string name = controls[i].name;
        key->onClick += [settings, name] {
            if (SettingsPanelHandler* s = settings.get()) s->StartRebind(name);
        };
    }
    // Shifted 110 to the right to clear the reset button: on the 940-unit card it spans 300 to
    // 860, while the button ends at 264.
    handler->prompt = ui::Label("Prompt", card, "", 18, ui::kBottom, Vector2(110.0f, 30.0f),
                                Vector2(560.0f, 40.0f), ui::kGold, TextAnchor::MiddleCenter, true);
    engine::Button* reset =
        ui::Button("ResetKeysButton", card, "RESET KEYS", ui::kBottomLeft, Vector2(34.0f, 26.0f),
                   Vector2(230.0f, 50.0f), ui::kInkSoft, nullptr, ui::kWhite, 20);
    reset->onClick += [settings] {
        if (SettingsPanelHandler* s = settings.get()) s->ResetKeys();
    };
    // Hidden only once everything is wired. Activating it later runs SwitchLook's OnEnable, which
    // brings the switches up to date.
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
