// The desktop keys of the on-screen controls and the start-up of the player's controls: default keys for
// every named button and axis, then the player's rebindings from the settings store, then the input options
// of settings.json.
//
// Default keys:
//   "Horizontal" A/D and Left/Right arrows      "Vertical" S/W and Down/Up arrows
//   "Fire" left mouse button, Left Ctrl          "Aim" right mouse button
//   "Jump" Space                                 "Rope" E
//   "Web" Q                                      "Weapon" R (change weapon)
//   "Transform" T                                "Boost" Left Shift
//   "Submit" Return                              "Cancel" Escape
// "Mouse X" / "Mouse Y" follow the mouse (and the right stick of a controller).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"

namespace pkg {

struct DefaultKeys {
    std::string name;
    std::vector<engine::KeyCode> keys;                // a button's keys
    std::vector<engine::KeyCode> negative, positive;  // an axis's key pairs (same length)
};

// A control the player may bind to another key, and the words the settings panel shows for it.
struct RebindableControl {
    std::string name;   // the named button ("Fire")
    std::string label;  // "ATTACK"
};

class ControlBindings {
public:
    static const std::vector<DefaultKeys>& Defaults();
    // The first default key of a named button (None when it has none).
    static engine::KeyCode DefaultKey(std::string_view name);
    // Binds every default, applies the rebindings kept in the settings store and the options of
    // settings.json. Call once at start, after the save folder and settings are loaded (the on-screen
    // controls also bind their own names when they wake).
    static void Install();

    // The buttons the settings panel lets the player bind, in the order it lists them.
    static const std::vector<RebindableControl>& Rebindable();
    // Binds `name` to the one key `key` and keeps it in the settings store; false (nothing changes) for a
    // name that is not a control or no key.
    static bool BindKey(const std::string& name, engine::KeyCode key);
    // Forgets every rebinding in the settings store and binds the defaults again.
    static void ResetToDefaults();

    // A key as a player reads it: "LEFT MOUSE", "LEFT CTRL", "SPACE", "2", "LEFT ARROW".
    static std::string KeyLabel(engine::KeyCode key);
    // The keys bound to a named button now (its defaults while none are bound), "E / Q"; "" when it has none.
    static std::string ButtonLabel(const std::string& name);
};

}  // namespace pkg
