// Default keys of the game's named controls and the start-up order: defaults, rebindings, options.
#include "packages/joystick/control_bindings.h"

#include "engine/input/input.h"
#include "engine/input/input_bindings.h"

namespace pkg {

using engine::KeyCode;

// Builds the table on the first call and returns the same object afterwards, so references to its
// rows stay valid while the program runs. A row is name, button keys, negative keys, positive
// keys. Install treats a row with negative keys as an axis and the rest as buttons. One key may
// serve several names: Space is in both "Jump" and "Handbrake".
const std::vector<DefaultKeys>& ControlBindings::Defaults() {
    static const std::vector<DefaultKeys> defaults = {
        {"Horizontal", {}, {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}},
        {"Vertical", {}, {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}},
        {"Fire", {KeyCode::Mouse0, KeyCode::LeftControl}, {}, {}},
        {"Aim", {KeyCode::Mouse1}, {}, {}},
        {"Jump", {KeyCode::Space}, {}, {}},
        {"Rope", {KeyCode::E}, {}, {}},
        {"Web", {KeyCode::Q}, {}, {}},
        {"Weapon", {KeyCode::R}, {}, {}},
        {"Transform", {KeyCode::T}, {}, {}},
        {"Boost", {KeyCode::LeftShift}, {}, {}},
        {"StrongPunch", {KeyCode::F, KeyCode::Mouse2}, {}, {}},
        {"Handbrake", {KeyCode::Space}, {}, {}},
        {"Descend", {KeyCode::C, KeyCode::LeftAlt}, {}, {}},
        // The player's forms: one key each, and Tab for the next form in turn.
        {"FormRobot", {KeyCode::Alpha1}, {}, {}},
        {"FormBike", {KeyCode::Alpha2}, {}, {}},
        {"FormCar", {KeyCode::Alpha3}, {}, {}},
        {"FormFlyingCar", {KeyCode::Alpha4}, {}, {}},
        {"FormTank", {KeyCode::Alpha5}, {}, {}},
        {"NextForm", {KeyCode::Tab}, {}, {}},
        {"Submit", {KeyCode::Return}, {}, {}},
        {"Cancel", {KeyCode::Escape}, {}, {}},
    };
    return defaults;
}

// Scans the rows in order, so "Fire" gives Mouse0 and its second key is not reported. An axis such
// as "Horizontal" has no button keys and gives None, as does an unknown name.
KeyCode ControlBindings::DefaultKey(std::string_view name) {
    for (const DefaultKeys& d : Defaults())
        if (d.name == name && !d.keys.empty()) return d.keys.front();
    return KeyCode::None;
}

void ControlBindings::Install() {
    for (const DefaultKeys& d : Defaults()) {
        if (!d.negative.empty()) {
            std::vector<engine::AxisKeys> pairs;
            // Keys pair up by index: "Horizontal" becomes A with D, then LeftArrow with
            // RightArrow. The loop stops at the shorter list, so a key without a partner is left
            // out.
            for (size_t i = 0; i < d.negative.size() && i < d.positive.size(); ++i)
                pairs.push_back({d.negative[i], d.positive[i]});
            engine::Input::BindAxis(d.name, pairs);
        } else {
            engine::Input::BindButton(d.name, d.keys);
        }
    }
    // Comes after the loop because saved rebindings have to land on top of the defaults; the other
    // order would bind the defaults over the player's choice.
    engine::InputBindings::LoadFromPrefs();
    engine::InputBindings::ApplySettings();
}

}  // namespace pkg
