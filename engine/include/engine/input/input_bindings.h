// Rebinding: the text form of key bindings that a player may edit, and their home in the settings store
// (one "Binding.<name>" string per rebound name in the save folder's prefs.json), plus the input options of
// settings.json (inverted look, hold or toggle to aim).
//
// Text forms: a button lists its keys separated by spaces ("E", "Mouse0 LeftControl"); an axis lists key
// pairs negative/positive ("A/D LeftArrow/RightArrow"). An empty text (or "None") unbinds every key.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"

namespace engine {

class InputBindings {
public:
    static constexpr std::string_view kPrefsPrefix = "Binding.";

    // The current binding of a name in the text form ("" for an unknown name).
    static std::string Describe(std::string_view name);
    // Parses `text` and binds `name` to it (an axis when the text holds a '/', a button otherwise). A key
    // name that is not a key, or a malformed pair, logs one error line naming the binding and changes
    // nothing; returns whether it was applied.
    static bool Apply(const std::string& name, std::string_view text);

    // Binds and remembers a rebinding in the settings store (written at the store's next save).
    static bool Rebind(const std::string& name, std::string_view text) {
        if (!Apply(name, text)) return false;
        Prefs::SetString(std::string(kPrefsPrefix) + name, std::string(text));
        return true;
    }
    // Forgets a rebinding; the default comes back when its owner binds it again (next start).
    static void Forget(const std::string& name) { Prefs::DeleteKey(std::string(kPrefsPrefix) + name); }

    // Applies every rebinding kept in the settings store (call after the defaults are bound). Entries that
    // fail to parse are reported and skipped. Returns how many were applied.
    static int LoadFromPrefs() {
        int applied = 0;
        for (const std::string& key : Prefs::Keys()) {
            if (key.rfind(kPrefsPrefix, 0) != 0 || key.size() == kPrefsPrefix.size()) continue;
            const std::string text = Prefs::GetString(key, "\x01");  // the default marks another type
            if (text == "\x01") {
                Debug::LogError("Input: rebinding \"{}\" in the settings store is not a text; skipped", key);
                continue;
            }
            if (Apply(key.substr(kPrefsPrefix.size()), text)) ++applied;
        }
        return applied;
    }

    // The input options of settings.json: "accessibility.invertY" (false) inverts "Mouse Y";
    // "accessibility.holdToAim" (true) keeps "Aim" a held button, false makes it a toggle.
    static void ApplySettings() {
        Input::SetInvertY(Settings::GetBool("accessibility.invertY", false));
        Input::SetButtonToggle("Aim", !Settings::GetBool("accessibility.holdToAim", true));
    }
};

}  // namespace engine
