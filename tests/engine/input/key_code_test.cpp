// Key names: the spellings bindings and scenarios use map to the right key, and every key's name maps back.
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Lookup ignores case, and a digit key has two spellings: both "5" and "Alpha5" give Alpha5.
TEST(KeyCode, NamesInAnyCaseGiveTheirKey) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"Escape", KeyCode::Escape},
        {"escape", KeyCode::Escape},
        {"ESCAPE", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"space", KeyCode::Space},
        {"W", KeyCode::W},
        {"w", KeyCode::W},
        {"e", KeyCode::E},
        {"F1", KeyCode::F1},
        {"f12", KeyCode::F12},
        {"Mouse0", KeyCode::Mouse0},
        {"mouse6", KeyCode::Mouse6},
        {"Alpha5", KeyCode::Alpha5},
        {"5", KeyCode::Alpha5},
        {"0", KeyCode::Alpha0},
        {"Return", KeyCode::Return},
        {"LeftShift", KeyCode::LeftShift},
        {"rightcontrol", KeyCode::RightControl},
        {"UpArrow", KeyCode::UpArrow},
        {"Backspace", KeyCode::Backspace},
    };
    // The name is streamed so that a failure says which row broke.
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

TEST(KeyCode, UnknownNamesGiveNone) {
    // Near misses: F13 and Mouse7 lie one past the last key of their kind, "10" is no single
    // digit, and "W " shows that blanks are not trimmed. "None" gives the same answer as an
    // unknown name.
    for (const char* name : {"", "Fire", "Jump", "F13", "Mouse7", "Alpha10", "10", "W ", "None"})
        EXPECT_EQ(KeyCodeFromName(name), KeyCode::None) << '"' << name << '"';
}

TEST(KeyCode, EveryKeyNameMapsBackToItsKey) {
    // Relies on key values running without gaps from 1 to kKeyCodeCount - 1. Two keys sharing one
    // name would fail here, because the lookup can return only one of them.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::None), "None");
    // One past the last value still gets a usable name.
    EXPECT_EQ(KeyName(static_cast<KeyCode>(kKeyCodeCount)), "None");
}

TEST(KeyCode, MouseButtonIndicesMapToMouseKeys) {
    EXPECT_EQ(MouseButtonKey(0), KeyCode::Mouse0);
    EXPECT_EQ(MouseButtonKey(6), KeyCode::Mouse6);
    // Valid indices are 0 to 6, so 7 and -1 are the nearest bad ones on each side.
    EXPECT_EQ(MouseButtonKey(7), KeyCode::None);
    EXPECT_EQ(MouseButtonKey(-1), KeyCode::None);
    EXPECT_TRUE(IsMouseButton(KeyCode::Mouse3));
    EXPECT_FALSE(IsMouseButton(KeyCode::RightArrow));
}

}  // namespace
}  // namespace engine
