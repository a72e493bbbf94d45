// Default keys of the game's named controls, the start-up order (defaults, rebindings, options), and the
// player's rebinding of one control to one key.
#include "packages/joystick/control_bindings.h"

#include <cctype>

#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"

namespace pkg {

using engine::KeyCode;

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. An entry with `negative` keys is an axis; one without them is a button, and every reader
// below tells them apart that way.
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

// An axis entry leaves `keys` empty, so "Horizontal" gives None just as an unknown name does.
// "Fire" gives Mouse0, the first of its two keys.
KeyCode ControlBindings::DefaultKey(std::string_view name) {
    for (const DefaultKeys& d : Defaults())
        if (d.name == name && !d.keys.empty()) return d.keys.front();
    return KeyCode::None;
}

namespace {

void BindDefaults() {
    for (const DefaultKeys& d : ControlBindings::Defaults()) {
        if (!d.negative.empty()) {
            std::vector<engine::AxisKeys> pairs;
            // Keys pair up by index and stop at the shorter list: "Horizontal" becomes A with D,
            // then LeftArrow with RightArrow.
            for (size_t i = 0; i < d.negative.size() && i < d.positive.size(); ++i)
                pairs.push_back({d.negative[i], d.positive[i]});
            engine::Input::BindAxis(d.name, pairs);
        } else {
            engine::Input::BindButton(d.name, d.keys);
        }
    }
}

}  // namespace

void ControlBindings::Install() {
    BindDefaults();
    // Loaded after the defaults, so that a key the player saved wins over the table.
    engine::InputBindings::LoadFromPrefs();
    engine::InputBindings::ApplySettings();
}

// Each name here must match a button entry in Defaults(), because BindKey refuses any other. The
// form keys are left off this list, though BindKey would still accept them.
const std::vector<RebindableControl>& ControlBindings::Rebindable() {
    static const std::vector<RebindableControl> controls = {
        {"Fire", "ATTACK"},
        {"StrongPunch", "STRONG PUNCH"},
        {"Jump", "JUMP / FLY UP"},
        {"Descend", "FLY DOWN"},
        {"Aim", "AIM"},
        {"Rope", "ROPE"},
        {"Web", "WEB"},
        {"Boost", "BOOST"},
        {"Handbrake", "BRAKE"},
        {"Weapon", "WEAPON"},
        {"Transform", "ROBOT / BIKE"},
        {"NextForm", "NEXT FORM"},
    };
    return controls;
}

bool ControlBindings::BindKey(const std::string& name, engine::KeyCode key) {
    if (key == engine::KeyCode::None) return false;
    bool known = false;
    // Axes are refused along with unknown names, since one key cannot stand for a negative and
    // positive pair.
    for (const DefaultKeys& d : Defaults()) known = known || (d.name == name && d.negative.empty());
    if (!known) {
        engine::Debug::LogError("Controls: \"{}\" is not a control that takes a key", name);
        return false;
    }
    // The key is handed over by its name rather than its number, and the caller gets Rebind's own
    // result.
    return engine::InputBindings::Rebind(name, engine::KeyName(key));
}

void ControlBindings::ResetToDefaults() {
    // Every saved rebinding is dropped before the table is bound again, so none is left to
    // override a default at the next start.
    for (const DefaultKeys& d : Defaults()) engine::InputBindings::Forget(d.name);
    BindDefaults();
}

std::string ControlBindings::KeyLabel(KeyCode key) {
    switch (key) {
        case KeyCode::Mouse0:
            return "LEFT MOUSE";
        case KeyCode::Mouse1:
            return "RIGHT MOUSE";
        case KeyCode::Mouse2:
            return "MIDDLE MOUSE";
        case KeyCode::LeftControl:
            return "LEFT CTRL";
        case KeyCode::RightControl:
            return "RIGHT CTRL";
        case KeyCode::LeftShift:
            return "LEFT SHIFT";
        case KeyCode::RightShift:
            return "RIGHT SHIFT";
        case KeyCode::Return:
            return "ENTER";
        case KeyCode::Escape:
            return "ESC";
        default:
            break;
    }
    // Keys without a wording of their own are labelled from the engine's name, on a copy that can
    // be cut.
    std::string name(engine::KeyName(key));
    // The digit row loses its prefix: "Alpha2" becomes "2".
    if (name.rfind("Alpha", 0) == 0) name = name.substr(5);
    // "LeftArrow" -> "LEFT ARROW"
    std::string spaced;
    // A space goes in only where a capital follows a small letter, so the A of "LeftArrow" gets
    // one while a run of capitals stays together. The test reads `name`, because `spaced` is
    // already upper case.
    for (size_t i = 0; i < name.size(); ++i) {
        // The cast matters because the cctype functions are undefined for negative char values.
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) spaced += ' ';
        spaced += static_cast<char>(std::toupper(c));
    }
    return spaced;
}

std::string ControlBindings::ButtonLabel(const std::string& name) {
    std::vector<KeyCode> keys = engine::Input::GetButtonKeys(name);
    if (keys.empty())
        for (const DefaultKeys& d : Defaults())
            if (d.name == name) keys = d.keys;
    std::string text;
    // The separator is skipped while `text` is empty, so the default "Fire" reads "LEFT MOUSE /
    // LEFT CTRL".
    for (KeyCode key : keys) text += (text.empty() ? "" : " / ") + KeyLabel(key);
    return text;
}

}  // namespace pkg
