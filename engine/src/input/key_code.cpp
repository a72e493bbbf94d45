// Name table of the key codes: canonical names and the case-insensitive lookup from a name.
#include "engine/input/key_code.h"

#include <array>

namespace engine {
namespace {

// Indexed by the KeyCode value; the order must follow the enumeration.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5", "Mouse6",
    // clang-format on
};
// A name left out of the table still compiles: later names move down one index and the tail fills
// with empty views. These three checks catch such a shift at the digits, at Space and at the last
// entry.
static_assert(kNames[static_cast<int>(KeyCode::Alpha0)] == "Alpha0", "key name table out of order");
static_assert(kNames[static_cast<int>(KeyCode::Space)] == "Space", "key name table out of order");
static_assert(kNames[static_cast<int>(KeyCode::Mouse6)] == "Mouse6", "key name table out of order");

// Only ASCII letters are folded, independent of the locale.
constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

// A single digit is shorthand for the Alpha keys: "7" becomes Alpha0 + 7, that is Alpha7, which
// needs the ten codes to stay consecutive. The search starts at 1, so "None" ends in the same
// result as an unknown name, and ParseKey has to tell them apart.
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

// A value outside the table reads as "None" instead of indexing past the array. The view refers to
// a string literal, so it stays valid for the whole run.
std::string_view KeyName(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[i];
}

}  // namespace engine
