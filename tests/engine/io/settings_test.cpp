// Tests of the settings reader: the packaged settings.json, typed getters, wrong types and damaged files.
#include "engine/io/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// The path starts from `__FILE__`, so it follows this source file: from tests/engine/io the three
// ".." steps climb to the folder that holds both tests and data. Moving this test to another depth
// means changing the number of steps. If the compiler was given a relative file name, the path
// also depends on the working directory.
const fs::path kPackagedSettings = fs::path(__FILE__).parent_path() / "../../../data/settings.json";

class SettingsTest : public ::testing::Test {
protected:
    // The settings are reached through static calls, so a loaded document outlives the fixture
    // object. Resetting here keeps one test's values from answering the getters of the next.
    void TearDown() override { Settings::Reset(); }
};

// Counts lines, not occurrences: a line that holds the fragment twice adds one. It searches all
// captured lines and not just the errors, because wrong types are reported as warnings.
size_t LinesNaming(const testing_support::LogCapture& log, const std::string& fragment) {
    size_t n = 0;
    for (auto& l : log.lines())
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST_F(SettingsTest, PackagedSettingsLoadAndReadBack) {
    // The capture starts before the load, so the empty-log check at the end covers loading as well
    // as every read.
    testing_support::LogCapture log;
    ASSERT_TRUE(Settings::Load(kPackagedSettings));

    // Only the first character is compared, so the tuning values can change freely. A missing key
    // gives "", whose substr(0, 1) is also "", and the check fails without throwing.
    EXPECT_EQ(Settings::GetJsonText("tuning").substr(0, 1), "{");  // the game's tuning record is an object
    for (const char* link : {"links.rate", "links.store", "links.privacyPolicy", "links.crossPromotion"}) {
        EXPECT_TRUE(Settings::Has(link)) << link;
        // An empty link is a stored value, not a missing one. The default "unset" tells the two
        // apart: it would come back if the key were absent or not a string.
        EXPECT_EQ(Settings::GetString(link, "unset"), "") << link;
    }

    // In these reads the default differs from the expected value (false for true, 0 for 1280), so
    // a key that was lost or renamed cannot pass by falling back.
    EXPECT_TRUE(Settings::GetBool("ads.enabled", false));
    EXPECT_TRUE(Settings::GetBool("ads.testMode", false));
    EXPECT_FLOAT_EQ(Settings::GetFloat("ads.loadDelaySeconds", 0), 1.5f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("ads.fillRate", 0), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("ads.autoCloseSeconds", 0), 3.0f);
    EXPECT_EQ(Settings::GetString("ads.first.appId", ""), "test-app");
    EXPECT_EQ(Settings::GetStringList("ads.first.smartBanner", {}),
              (std::vector<std::string>{"test-banner-1", "test-banner-2", "test-banner-3"}));
    for (const char* list : {"ads.first.mediumRect", "ads.first.interstitial", "ads.first.rewarded"})
        EXPECT_EQ(Settings::GetStringList(list, {}).size(), 3u) << list;
    EXPECT_EQ(Settings::GetString("ads.second.gameIdAndroid", ""), "test-game-android");
    EXPECT_EQ(Settings::GetString("ads.second.gameIdIOS", ""), "test-game-ios");
    EXPECT_EQ(Settings::GetString("ads.second.rewarded", ""), "rewardedVideo");
    EXPECT_EQ(Settings::GetString("ads.second.interstitial", ""), "video");
    EXPECT_EQ(Settings::GetString("ads.second.banner", ""), "banner");

    EXPECT_EQ(Settings::GetInt("window.width", 0), 1280);
    EXPECT_EQ(Settings::GetInt("window.height", 0), 720);
    EXPECT_FALSE(Settings::GetBool("window.fullscreen", true));
    EXPECT_TRUE(Settings::GetBool("window.vsync", false));
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.volume", 0), 1.0f);
    EXPECT_FALSE(Settings::GetBool("accessibility.invertY", true));
    EXPECT_FLOAT_EQ(Settings::GetFloat("accessibility.hudScale", 0), 1.0f);
    EXPECT_FALSE(Settings::GetBool("accessibility.holdToAim", true));

    EXPECT_TRUE(log.lines().empty());  // every key has the type its reader expects
}

TEST_F(SettingsTest, MissingKeyGivesTheDefaultSilently) {
    Settings::LoadFromString(R"({"window": {"width": 800}})");
    testing_support::LogCapture log;
    EXPECT_EQ(Settings::GetInt("window.height", 720), 720);
    // width holds 800, which has no members to step into, so the whole path counts as missing and
    // gives 5 without a warning.
    EXPECT_EQ(Settings::GetInt("window.width.deeper", 5), 5);  // a path through a number
    EXPECT_EQ(Settings::GetString("nothing.here", "d"), "d");
    EXPECT_EQ(Settings::GetStringList("ads.first.rewarded", {"a"}), std::vector<std::string>{"a"});
    EXPECT_FALSE(Settings::Has("window.height"));
    // This getter takes no default; an empty string is its sign for a missing key, and no valid
    // JSON text is empty.
    EXPECT_EQ(Settings::GetJsonText("tuning"), "");
    EXPECT_TRUE(log.lines().empty());
}

// A value of the wrong type: the default, and one warning naming the key and the expected type, once.
TEST_F(SettingsTest, WrongTypeWarnsOncePerKeyAndGivesTheDefault) {
    struct Case {
        const char* json;      // the value stored under "k"
        const char* expected;  // the type the getter names
        // Wrapping the getter and its comparison in one callable lets getters with different
        // return types share the table. It returns true when the default came back.
        std::function<bool()> readsDefault;
    };
    // The values sit close to valid ones: 3000000000 is whole but above the int limit of
    // 2147483647, and 1 with a default of false catches a getter that treats non-zero as true. One
    // bad element rejects a whole list, so ["a", 1] gives {"d"} and not {"a"}.
    const Case cases[] = {
        {R"("yes")", "a boolean", [] { return Settings::GetBool("k", true) == true; }},
        {"1", "a boolean", [] { return Settings::GetBool("k", false) == false; }},
        {"1.5", "an integer", [] { return Settings::GetInt("k", 9) == 9; }},
        {"3000000000", "an integer", [] { return Settings::GetInt("k", 9) == 9; }},
        {R"("12")", "an integer", [] { return Settings::GetInt("k", 9) == 9; }},
        {"true", "a number", [] { return Settings::GetFloat("k", 2.5f) == 2.5f; }},
        {"7", "a string", [] { return Settings::GetString("k", "d") == "d"; }},
        {R"(["a", 1])", "a list of strings",
         [] { return Settings::GetStringList("k", {"d"}) == std::vector<std::string>{"d"}; }},
        {R"("a")", "a list of strings",
         [] { return Settings::GetStringList("k", {"d"}) == std::vector<std::string>{"d"}; }},
        {"[1, null]", "a list of numbers",
         [] { return Settings::GetFloatList("k", {4}) == std::vector<float>{4}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case reuses the key "k" and still expects a warning, so a load must also clear the
        // memory of which keys were already warned about.
        Settings::LoadFromString(std::string(R"({"k": )") + c.json + "}");
        testing_support::LogCapture log;
        EXPECT_TRUE(c.readsDefault());
        // The second read must give the default again but add no line, which is why the log is
        // counted only after both.
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(log.lines().size(), 1u);
        // With exactly one line in the log, these two counts together prove that the same line
        // names both the key and the expected type.
        EXPECT_EQ(LinesNaming(log, "'k'"), 1u);
        EXPECT_EQ(LinesNaming(log, c.expected), 1u);
    }
}

TEST_F(SettingsTest, ConversionsThatAreAllowed) {
    Settings::LoadFromString(R"({
        // comments are allowed
        "n": {"int": 5, "whole": 1280.0, "neg": -3, "real": 0.25},
        "lists": {"floats": [1, 2.5, -1], "names": ["a", "b"], "empty": []}
    })");
    testing_support::LogCapture log;
    // 1280.0 has no fractional part and so reads as an integer, while 1.5 is refused in the
    // wrong-type table.
    EXPECT_EQ(Settings::GetInt("n.whole", 0), 1280);
    EXPECT_EQ(Settings::GetInt("n.neg", 0), -3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("n.int", 0), 5.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("n.real", 0), 0.25f);
    EXPECT_EQ(Settings::GetFloatList("lists.floats", {}), (std::vector<float>{1, 2.5f, -1}));
    // A list that is present but empty is a valid value, so the default {"d"} must not replace it.
    EXPECT_EQ(Settings::GetStringList("lists.empty", {"d"}), std::vector<std::string>{});
    // Indexes count from zero: names.1 is the second entry, "b", and names.2 is already past the
    // end of the two.
    EXPECT_EQ(Settings::GetString("lists.names.1", ""), "b");  // an index into an array
    EXPECT_FALSE(Settings::Has("lists.names.2"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsTest, JsonTextOfASubObjectParsesBack) {
    Settings::LoadFromString(R"({"tuning": {"speed": 12.5, "names": ["a"], "inner": {"x": 1}}})");
    auto tuning = nlohmann::json::parse(Settings::GetJsonText("tuning"));
    // Comparing parsed values leaves key order and spacing out of the check. The inner object is
    // compared as text instead, which fixes the output as compact, without spaces.
    EXPECT_EQ(tuning, nlohmann::json::parse(R"({"speed": 12.5, "names": ["a"], "inner": {"x": 1}})"));
    EXPECT_EQ(Settings::GetJsonText("tuning.inner"), R"({"x":1})");
}

TEST_F(SettingsTest, DamagedOrMissingFileIsOneErrorAndAllDefaults) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        // A null pointer creates no file, while "" creates one of zero bytes; both must count as a
        // failed load.
        const char* content;  // nullptr: no file
    };
    const Case cases[] = {
        {"missing.json", nullptr},
        {"garbage.json", "not json at all"},
        {"truncated.json", R"({"window": {"width": 80)"},
        {"array.json", "[1, 2]"},
        {"empty.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::LoadFromString(R"({"window": {"width": 800}})");  // must not survive the failed load
        const fs::path file = dir.path() / c.name;
        if (c.content) std::ofstream(file) << c.content;

        testing_support::LogCapture log;
        EXPECT_FALSE(Settings::Load(file));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.HasError(c.name));
        // The expected 1280 rules out two leftovers: 800 from the document loaded before, and 80
        // from the part of the truncated file that could still be read.
        EXPECT_EQ(Settings::GetInt("window.width", 1280), 1280);
        EXPECT_FALSE(Settings::Has("window"));
    }
    testing_support::LogCapture log;
    // Text loaded without a file follows the same contract: false, and one error line.
    EXPECT_FALSE(Settings::LoadFromString("{oops"));
    EXPECT_EQ(log.errors().size(), 1u);
}

// A section of the wrong type hid every key below it without a word; now it is named once, and the keys of
// other sections still read.
TEST_F(SettingsTest, SectionOfTheWrongTypeIsNamedOnceAndItsKeysUseTheirDefaults) {
    // null is in the list because a section that is present but null counts as the wrong type, not
    // as missing.
    const char* sections[] = {R"([true, 1.5])", R"("big")", "7", "null"};
    for (const char* section : sections) {
        SCOPED_TRACE(section);
        Settings::LoadFromString(std::string(R"({"window": {"width": 800}, "accessibility": )") + section +
                                 "}");
        // The capture begins after the load, so the one expected line must come from reading.
        // Three reads pass through the bad section and share it.
        testing_support::LogCapture log;
        EXPECT_EQ(Settings::GetBool("accessibility.invertY", true), true);
        EXPECT_EQ(Settings::GetFloat("accessibility.hudScale", 1.0f), 1.0f);
        EXPECT_EQ(Settings::GetBool("accessibility.holdToAim", false), false);
        // 800 and not the default 1280: the bad section does not affect its neighbour in the same
        // document.
        EXPECT_EQ(Settings::GetInt("window.width", 1280), 800);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(LinesNaming(log, "'accessibility' should be an object"), 1u) << log.lines()[0];
    }
    // An index into a list is a path, not a wrong section; a missing index is silent.
    Settings::LoadFromString(R"({"ads": {"first": {"rewarded": ["a", "b", "c"]}}})");
    testing_support::LogCapture log;
    EXPECT_EQ(Settings::GetString("ads.first.rewarded.1", ""), "b");
    EXPECT_EQ(Settings::GetString("ads.first.rewarded.5", "none"), "none");
    EXPECT_TRUE(log.lines().empty());
}

// A 450 KB file of nested brackets under "tuning" (whose text is printed and parsed again by the game) was
// loaded whole, for the recursive printer to walk; it is refused at load with one line.
TEST_F(SettingsTest, DeepNestingIsOneErrorAndAllDefaults) {
    testing_support::TempDir dir;
    // The brackets balance, so this is well-formed JSON and only its depth can be the reason to
    // refuse it.
    const std::string deep = std::string(R"({"window": {"width": 800}, "tuning": {"a": )") +
                             std::string(225000, '[') + std::string(225000, ']') + "}}";
    std::ofstream(dir.path() / "settings.json") << deep;
    testing_support::LogCapture log;
    EXPECT_FALSE(Settings::Load(dir.path() / "settings.json"));
    ASSERT_EQ(log.errors().size(), 1u);
    // The fragment stops before the limit itself, so the limit can change without touching this
    // test.
    EXPECT_TRUE(log.HasError("nests deeper than")) << log.errors()[0];
    EXPECT_EQ(Settings::GetJsonText("tuning"), "");
    // The refusal covers the whole document: the shallow window section held 800, yet the default
    // comes back.
    EXPECT_EQ(Settings::GetInt("window.width", 1280), 1280);

    // Nesting a little beyond the game's own is fine.
    std::string fine = R"({"tuning": {"a": )" + std::string(20, '[') + "1" + std::string(20, ']') + "}}";
    EXPECT_TRUE(Settings::LoadFromString(fine));
    EXPECT_EQ(nlohmann::json::parse(Settings::GetJsonText("tuning")), nlohmann::json::parse(fine)["tuning"]);
}
