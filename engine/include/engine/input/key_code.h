// Codes of the keyboard keys and mouse buttons the game reads, and their names as bindings, scenarios and
// settings files spell them ("Escape", "Space", "W", "F1", "Mouse0").
#pragma once

#include <string_view>

namespace engine {

// One physical key or mouse button. Values are dense from 0 (None) to the last mouse button, so they index
// arrays; store names, never these numbers, in files.
enum class KeyCode : int {
    None = 0,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,  // left, right, middle, then extra buttons
    // clang-format on
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse6) + 1;  // None included
inline constexpr int kMouseButtonCount = 7;                                  // Mouse0..Mouse6

// The key of a mouse button index 0..6 (0 left, 1 right, 2 middle); None when out of range.
constexpr KeyCode MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

constexpr bool IsMouseButton(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6; }

// The key of a name, ignoring case ("Escape", "escape", "W", "w", "F1", "Mouse0", "LeftShift"); the digits
// "0".."9" name Alpha0..Alpha9. An unknown name gives None without logging, so callers can use this to test
// whether a name is a key at all.
KeyCode KeyCodeFromName(std::string_view name);

// The canonical name of a key ("Escape", "W", "Alpha1", "Mouse0"); "None" for None or a value out of range.
std::string_view KeyName(KeyCode key);

}  // namespace engine
