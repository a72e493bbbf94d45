// Truncation and named-placeholder formatting through the reflection registry.
#include "game/util/string_extension_methods.h"

#include <gtest/gtest.h>

#include "engine/core.h"

using UbexTechnologyLibrary::Extensions::FormatProvider;
using UbexTechnologyLibrary::Extensions::StringExtensionMethods;

namespace string_ext_test {

// The defaults feed the expected strings in the table below, so changing one means recomputing its
// cases. Between them the members cover text, whole numbers of both signs, both floating types, a
// flag and a method.
struct Badge {
    std::string name = "Rex";
    int coins = 42;
    float ratio = 0.5f;
    double big = 1234567.891;
    int negative = -7;
    bool shiny = true;
    std::string title() { return "Officer " + name; }
};
// Placeholder names are looked up in this registration; title is listed as an operation, not as a
// field.
REFLECT(Badge, FIELD(name), FIELD(coins), FIELD(ratio), FIELD(big), FIELD(negative), FIELD(shiny), OP(title))

class Tag : public engine::Component {
public:
    int level = 3;
};
REFLECT(Tag, FIELD(level))

}  // namespace string_ext_test

using namespace string_ext_test;

TEST(StringExtensionMethodsTest, TruncateKeepsShortTextsAndCutsWholeCharacters) {
    struct Case {
        std::string value;
        int maxLength;
        std::string expected;
    };
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, so a limit of 2 keeps
    // three bytes, where a cut by bytes would split it. Zero and negative limits both give an
    // empty text.
    const Case cases[] = {{"abc", 5, "abc"},
                          {"abc", 3, "abc"},
                          {"abc", 2, "ab"},
                          {"abc", 0, ""},
                          {"", 2, ""},
                          {"abc", -1, ""},
                          {"h\xC3\xA9llo", 2, "h\xC3\xA9"}};
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensionMethods::Truncate(c.value, c.maxLength), c.expected)
            << c.value << " " << c.maxLength;
}

TEST(StringExtensionMethodsTest, PlaceholdersAreReplacedByMembersAndUnknownOnesStay) {
    Badge badge;
    struct Case {
        const char* format;
        const char* expected;
    };
    // D pads digits and leaves the sign out of the count, so -7 with D3 is -007. X4 writes 42 as
    // hexadecimal 2A padded to four places. N2 rounds 1234567.891 to .89, and F0 rounds it up to
    // 1234568.
    const Case cases[] = {
        {"Hello {name}!", "Hello Rex!"},
        {"{missing} and {name}", "{missing} and Rex"},
        {"{title}", "Officer Rex"},  // a getter without arguments reads like a field
        {"{coins}/{coins:D5}", "42/00042"},
        {"{negative:D3}", "-007"},
        {"{ratio:F2} {ratio:P0} {ratio:0.0}", "0.50 50 % 0.5"},
        {"{big:N2} {big:#,##0} {big:F0}", "1,234,567.89 1,234,568 1234568"},
        {"{coins:X4}", "002A"},
        {"{name:D5}", "Rex"},  // a format a text cannot take is ignored
        {"{shiny}", "true"},
        {"{} {name", "{} {name"},
        {"{{name}", "{{name}"},  // the placeholder's inside is "{name": no such member
        {"no placeholders", "no placeholders"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensionMethods::ToString(badge, c.format), c.expected) << c.format;

    // The decimal separator comes first and the group separator second, which is why .891 rounds
    // to ",9" and the thousands are split by dots.
    const FormatProvider comma{',', '.'};
    EXPECT_EQ(StringExtensionMethods::ToString(badge, "{big:N1}", &comma), "1.234.567,9");
}

TEST(StringExtensionMethodsTest, ComponentsAndMissingObjectsFormatToo) {
    engine::Engine engine;
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    Tag* tag = holder->AddComponent<Tag>();
    // Tag registers only level, so {name} has to come from the object that carries the component.
    EXPECT_EQ(StringExtensionMethods::ToString(*tag, "{name} is level {level}"), "Holder is level 3");
    // An empty value has no members to look up, so its placeholder stays as written.
    EXPECT_EQ(StringExtensionMethods::ToString(engine::Value(), "{name}"), "{name}");
}
