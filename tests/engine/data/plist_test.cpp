// Plist: XML text and files in and out, files written by other tools, and damaged input.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/plist.h"
#include "support/test_support.h"

using engine::PlistValue;
using testing_support::LogCapture;
using testing_support::TempDir;
namespace Plist = engine::Plist;

namespace {

// Works in both directions: as the start of texts given to the parser and as the exact text
// expected from the writer. Any change here, even in spacing, changes what the writer test
// demands.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Adds the closing plist tag itself, so a body that leaves an element open stays damaged in that
// one place.
std::string Wrap(const std::string& body) {
    return std::string(kHeader) + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A progress tree shaped like the game's saved state, with keys deliberately out of alphabetical order.
PlistValue GameStateTree() {
    // Covers each kind of value the tests need in one tree. "+5", "-0.5" and "true" are strings on
    // purpose, next to real booleans under "flags": reading must not turn text into numbers or
    // booleans.
    PlistValue root = PlistValue::MakeDict();
    root["money"] = 1500;
    root["selectedLevel"] = "sectionA-level_2";
    root["equippedCar"] = "vehicle_3";
    root["equippedRobot"] = "robot_0";
    // Indexing a key that does not exist yet creates it, and indexing the new entry again makes it
    // a dict, so nested levels need no setup.
    root["isBought"]["car_3"] = "car_3";
    root["isBought"]["car_1"] = "car_1";
    root["isBought"]["robot_0"] = "robot_0";
    root["upgradedCars"]["car_3"]["turbo_2"] = "+5";
    root["upgradedCars"]["car_3"]["armor_1"] = "-0.5";
    // An empty dict has to be assigned explicitly. Indexing alone would leave a null entry, and
    // those are left out on writing.
    root["upgradedCars"]["car_1"] = PlistValue::MakeDict();
    root["upgradedRobots"] = PlistValue::MakeDict();
    root["unlockedLevels"]["sectionB-level_1"] = "false";
    root["unlockedLevels"]["sectionA-level_1"] = "true";
    root["flags"]["tutorialDone"] = true;
    root["flags"]["adsRemoved"] = false;
    PlistValue history = PlistValue::MakeArray();
    history.push_back(3);
    history.push_back("text");
    history.push_back(PlistValue::MakeArray());
    history.push_back(root["flags"]);
    root["history"] = history;
    root["speedScale"] = 1.25;
    root["lastPlayed"] = PlistValue::MakeDate(599627045.0);
    // Includes 0 and 255 to catch text handling of raw bytes. Five bytes is no multiple of three,
    // so the base64 text needs padding.
    root["blob"] = PlistValue::MakeData({0, 1, 2, 254, 255});
    root["emptyText"] = "";
    return root;
}

// Equality ignores key order; this walks both trees and checks it too.
void ExpectSameKeyOrder(const PlistValue& a, const PlistValue& b, const std::string& path = "") {
    // ASSERT leaves this call alone, so a mismatch ends the check of that branch while the callers
    // go on with their siblings. The path in the message tells where in the tree it happened.
    ASSERT_EQ(a.kind(), b.kind()) << path;
    if (a.isDict()) {
        ASSERT_EQ(a.keys(), b.keys()) << path;
        // The key lists were just found equal, so find cannot miss here and its result can be
        // dereferenced.
        for (auto& [key, value] : a.entries()) ExpectSameKeyOrder(value, *b.find(key), path + "/" + key);
    } else if (a.isArray()) {
        ASSERT_EQ(a.size(), b.size()) << path;
        for (size_t i = 0; i < a.size(); ++i)
            ExpectSameKeyOrder(*a.at(i), *b.at(i), path + "/" + std::to_string(i));
    }
}

TEST(PlistRoundTrip, GameStateTreeComesBackEqualWithItsKeyOrder) {
    LogCapture log;
    PlistValue tree = GameStateTree();
    std::string xml = Plist::ToXml(tree);
    // The name goes along for messages; the text to parse is all in the first argument.
    std::optional<PlistValue> back = Plist::Parse(xml, "GameStateData.plist");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, tree);
    ExpectSameKeyOrder(tree, *back);
    EXPECT_TRUE(back->findPath("speedScale")->isReal());
    EXPECT_TRUE(back->findPath("upgradedCars/car_1")->isDict());
    EXPECT_TRUE(back->findPath("history/2")->isArray());
    // The streamed part is evaluated only on failure, when there is at least one line, so front()
    // is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // Writing what was read gives the same text: nothing drifts from one save to the next.
    EXPECT_EQ(Plist::ToXml(*back), xml);
}

TEST(PlistRoundTrip, LargeDictKeepsOrder) {
    PlistValue d = PlistValue::MakeDict();
    // 7919 shares no factor with 1000, so the thousand products give a thousand different keys in
    // scattered order: 999 gives key81, 998 gives key162. Neither sorting nor counting up would
    // reproduce it.
    for (int i = 999; i >= 0; --i) d.set("key" + std::to_string(i * 7919 % 1000), i);
    std::optional<PlistValue> back = Plist::Parse(Plist::ToXml(d), "big.plist");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->keys(), d.keys());
}

TEST(PlistRoundTrip, IntegersKeepTheirSignAcrossThe32BitRange) {
    for (int32_t n : {0, 1, -1, -2, 255, -256, 65536, INT32_MAX, INT32_MIN, INT32_MIN + 1}) {
        PlistValue d = PlistValue::MakeDict();
        d["n"] = n;
        std::string xml = Plist::ToXml(d);
        // Checks the text as well as the value: a writer that put -1 down as 4294967295 would fail
        // here even if the reader wrapped it back.
        EXPECT_NE(xml.find("<integer>" + std::to_string(n) + "</integer>"), std::string::npos) << xml;
        std::optional<PlistValue> back = Plist::Parse(xml, "n.plist");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->find("n")->kind(), PlistValue::Kind::Integer);
        EXPECT_EQ(back->find("n")->asInt(), n);
    }
}

TEST(PlistRoundTrip, RealsStayRealsAndKeepTheirValue) {
    for (double r : {0.0, 3.0, -2.5, 0.1, 1e-7, 123456.789, 1e20, -1e-300}) {
        PlistValue d = PlistValue::MakeDict();
        d["r"] = r;
        std::string xml = Plist::ToXml(d);
        EXPECT_NE(xml.find("<real>"), std::string::npos);
        std::optional<PlistValue> back = Plist::Parse(xml, "r.plist");
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(back->find("r")->isReal()) << r;  // 3.0 is written "3" but stays a real
        // Compared exactly and without tolerance. Values such as 0.1 have no exact binary form, so
        // the writer must print enough digits for the reader to land on the very same double.
        EXPECT_EQ(back->find("r")->asReal(), r);
    }
}

TEST(PlistRoundTrip, DatesKeepWholeSecondsOnBothSidesOfTheEpoch) {
    // The file format holds whole seconds: a fraction is dropped on writing.
    for (double s : {0.0, 599627045.0, -100.0, -978307200.0}) {
        std::optional<PlistValue> back = Plist::Parse(Plist::ToXml(PlistValue::MakeDate(s)), "d.plist");
        ASSERT_TRUE(back.has_value());
        // The -1 is none of the tested values, so it cannot be mistaken for a date that was read.
        // Dates count seconds from the start of 2001, which makes -978307200 the start of 1970.
        EXPECT_EQ(back->asDate(-1), s);
    }
    // 100 seconds before midnight on 1 January 2001 is 23:58:20 on the day before, so negative
    // values must borrow from the date.
    EXPECT_NE(Plist::ToXml(PlistValue::MakeDate(-100)).find("<date>2000-12-31T23:58:20Z</date>"),
              std::string::npos);
}

TEST(PlistWrite, TextIsTheStandardFormat) {
    PlistValue d = PlistValue::MakeDict();
    // The keys go in as b, f, i, e, a, so that the position checks below can tell insertion order
    // from alphabetical order.
    d["b"] = true;
    d["f"] = false;
    d["i"] = 3;
    d["e"] = PlistValue::MakeDict();
    d["a"] = PlistValue::MakeArray();
    std::string xml = Plist::ToXml(d);
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << xml;
    EXPECT_NE(xml.find(kHeader), std::string::npos) << xml;  // declaration then DOCTYPE
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    for (const char* piece :
         {"<key>b</key>", "<true/>", "<false/>", "<integer>3</integer>", "<dict/>", "<array/>"})
        EXPECT_NE(xml.find(piece), std::string::npos) << piece << "\n" << xml;
    EXPECT_LT(xml.find("<key>b</key>"), xml.find("<key>f</key>"));
    EXPECT_LT(xml.find("<key>e</key>"), xml.find("<key>a</key>"));
    // The closing tag with its newline is nine characters; nothing may follow it.
    EXPECT_EQ(xml.substr(xml.size() - 9), "</plist>\n");
}

TEST(PlistWrite, EscapesMarkupCharactersInStringsAndKeys) {
    PlistValue d = PlistValue::MakeDict();
    // Left unescaped, the "</string>" in the value would close its element early, and the "<" in
    // the key would open a new one.
    d["a&b<c>d"] = "x < y && y > z </string>";
    std::string xml = Plist::ToXml(d);
    EXPECT_NE(xml.find("<key>a&amp;b&lt;c&gt;d</key>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("x &lt; y &amp;&amp; y &gt; z &lt;/string&gt;"), std::string::npos) << xml;
    std::optional<PlistValue> back = Plist::Parse(xml, "esc.plist");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->find("a&b<c>d")->asString(), "x < y && y > z </string>");
}

TEST(PlistWrite, NullEntriesAreLeftOutWithAWarning) {
    LogCapture log;
    PlistValue d = PlistValue::MakeDict();
    d["kept"] = 1;
    d["isBought"]["never_set"];  // operator[] made an entry nobody assigned
    std::optional<PlistValue> back = Plist::Parse(Plist::ToXml(d), "n.plist");
    ASSERT_TRUE(back.has_value());
    // The dict whose one entry was dropped stays behind as an empty dict; just the null itself
    // goes.
    EXPECT_EQ(back->keys(), (std::vector<std::string>{"kept", "isBought"}));
    EXPECT_EQ(back->find("isBought")->size(), 0u);
    EXPECT_TRUE(log.Has("isBought/never_set"));

    // A null root is written as an empty dict, so the result is still a file that can be read
    // back.
    std::optional<PlistValue> empty = Plist::Parse(Plist::ToXml(PlistValue()), "null.plist");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isDict());
}

TEST(PlistRead, AcceptsTextWrittenByOtherTools) {
    // Mixed tabs and spaces, signs, a real without a fraction, empty elements, wrapped base64, comments,
    // CDATA, entities and attributes other writers use.
    const std::string text =
        std::string(kHeader) +
        "<plist version=\"1.0\">\n"
        "<!-- written by hand -->\n"
        "<dict>\n"
        "\t<key>plus</key>\t<integer>+42</integer>\n"
        "    <key>minus</key>  <integer>-7</integer>\n"
        "  <key>spaced</key><integer> 12 </integer>\n"
        "\t<key>whole</key><real>3</real>\n"
        "\t<key>exp</key><real>-1.5E2</real>\n"
        "\t<key>frac</key><real>.25</real>\n"
        "\t<key>empty</key><string/>\n"
        "\t<key>emptyToo</key><string></string>\n"
        "\t<key>noDict</key><dict/>\n"
        "\t<key>noArray</key><array/>\n"
        "\t<key>bytes</key>\n\t<data>\n\taGVs\n\tbG8=\n\t</data>\n"
        "\t<key>when</key><date>2020-01-02T03:04:05Z</date>\n"
        "\t<key>yes</key><true/>\n"
        "\t<key>no</key><false />\n"
        "\t<key>quoted</key><string>&quot;a&apos; &#65;&#x42; &lt;&amp;&gt;</string>\n"
        "\t<key>cdata</key><string><![CDATA[x<y&z]]></string>\n"
        "\t<key>utf8</key><string>caf\xC3\xA9</string>\n"
        "\t<key>nested</key>\n\t<dict>\n\t\t<key>list</key>\n\t\t<array>\n"
        "\t\t\t<integer>1</integer>\n\t\t\t<string>two</string>\n\t\t</array>\n\t</dict>\n"
        "</dict>\n</plist>\n";
    // Declared before the parse, so the check below shows that none of these unusual forms causes
    // even a warning.
    LogCapture log;
    std::optional<PlistValue> v = Plist::Parse(text, "hand.plist");
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(v->find("plus")->asInt(), 42);
    EXPECT_EQ(v->find("minus")->asInt(), -7);
    // Spaces around a number are ignored.
    EXPECT_EQ(v->find("spaced")->asInt(), 12);
    EXPECT_TRUE(v->find("whole")->isReal());
    EXPECT_EQ(v->find("whole")->asReal(), 3.0);
    EXPECT_EQ(v->find("exp")->asReal(), -150.0);
    EXPECT_EQ(v->find("frac")->asReal(), 0.25);
    EXPECT_TRUE(v->find("empty")->isString());
    // An empty element is a string that is present and empty, not a missing value; "x" coming back
    // would mean it was not read as a string.
    EXPECT_EQ(v->find("empty")->asString("x"), "");
    EXPECT_EQ(v->find("emptyToo")->asString("x"), "");
    EXPECT_TRUE(v->find("noDict")->isDict());
    EXPECT_EQ(v->find("noDict")->size(), 0u);
    EXPECT_TRUE(v->find("noArray")->isArray());
    // The base64 text aGVsbG8= is split over two lines with tabs, so white space inside data must
    // be skipped before decoding.
    EXPECT_EQ(v->find("bytes")->asData(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(v->find("when")->asDate(), 599627045.0);  // seconds from 2001-01-01 to 2020-01-02T03:04:05
    EXPECT_EQ(v->find("yes")->asBool(false), true);
    EXPECT_EQ(v->find("no")->asBool(true), false);
    // &#65; is decimal for A and &#x42; is hexadecimal for B; both forms of reference have to work
    // beside the named ones.
    EXPECT_EQ(v->find("quoted")->asString(), "\"a' AB <&>");
    EXPECT_EQ(v->find("cdata")->asString(), "x<y&z");
    EXPECT_EQ(v->find("utf8")->asString(), "caf\xC3\xA9");
    // In a path, a number picks an array item counted from zero, so 1 is the second.
    EXPECT_EQ(v->findPath("nested/list/1")->asString(), "two");
    EXPECT_EQ(v->keys().front(), "plus");
    EXPECT_EQ(v->keys().back(), "nested");
}

TEST(PlistRead, AcceptsOtherRootsAndAByteOrderMark) {
    std::optional<PlistValue> array = Plist::Parse(Wrap("<array><integer>1</integer></array>"), "a.plist");
    ASSERT_TRUE(array.has_value());
    EXPECT_EQ(array->at(0)->asInt(), 1);
    // The three bytes are the UTF-8 byte order mark. It stands before the XML declaration and must
    // be skipped, not taken for text.
    std::optional<PlistValue> bom = Plist::Parse("\xEF\xBB\xBF" + Wrap("<string>s</string>"), "bom.plist");
    ASSERT_TRUE(bom.has_value());
    EXPECT_EQ(bom->asString(), "s");
}

TEST(PlistRead, DuplicateKeyKeepsTheFirstValueAndNamesTheKey) {
    // The second "money" differs in kind from the first, a dict against an integer, so keeping the
    // first value means ignoring the later one whole and not merging them.
    const std::string text = Wrap(
        "<dict>\n"
        "  <key>money</key><integer>10</integer>\n"
        "  <key>isBought</key>\n"
        "  <dict>\n"
        "    <key>car_1</key><string>first</string>\n"
        "    <key>car_2</key><string>other</string>\n"
        "    <key>car_1</key><string>second</string>\n"
        "  </dict>\n"
        "  <key>level</key><string>a</string>\n"
        "  "
        "<key>money</key><dict><key>deep</key><integer>1</integer><key>deep</key><integer>2</integer></"
        "dict>\n"
        "  <key>last</key><true/>\n"
        "</dict>");
    LogCapture log;
    std::optional<PlistValue> v = Plist::Parse(text, "GameStateData.plist");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->keys(), (std::vector<std::string>{"money", "isBought", "level", "last"}));
    EXPECT_EQ(v->find("money")->asInt(), 10);
    EXPECT_EQ(v->findPath("isBought/car_1")->asString(), "first");
    EXPECT_EQ(v->find("isBought")->keys(), (std::vector<std::string>{"car_1", "car_2"}));
    EXPECT_EQ(v->find("last")->asBool(), true);
    EXPECT_TRUE(log.HasError("GameStateData.plist"));
    // The quotes pin the full path: a message naming just 'car_1' would not pass.
    EXPECT_TRUE(log.HasError("'isBought/car_1'"));
    EXPECT_TRUE(log.HasError("'money'"));
    // One line per duplicate; the one inside the discarded second "money" counts too.
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST(PlistRead, DuplicateKeyWithoutAValueIsDropped) {
    LogCapture log;
    std::optional<PlistValue> v =
        Plist::Parse(Wrap("<dict><key>a</key><integer>1</integer><key>a</key></dict>"), "d.plist");
    // A key with no value normally makes the file unreadable, but a repeated key is dropped along
    // with its missing value, and the file still loads.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->find("a")->asInt(), 1);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(PlistRead, IntegersOutside32BitsAreClampedWithAWarningNamingTheKey) {
    LogCapture log;
    std::optional<PlistValue> v =
        Plist::Parse(Wrap("<dict><key>prices</key><dict><key>big</key><integer>9999999999</integer>"
                          "<key>small</key><integer>-99999999999</integer></dict>"
                          "<key>fine</key><integer>2147483647</integer></dict>"),
                     "StaticData.plist");
    ASSERT_TRUE(v.has_value());
    // Clamped and not wrapped: cutting 9999999999 down to 32 bits would give 1410065407, a
    // believable but wrong price.
    EXPECT_EQ(v->findPath("prices/big")->asInt(), INT32_MAX);
    EXPECT_EQ(v->findPath("prices/small")->asInt(), INT32_MIN);
    // The largest value that fits is read as it is; the count of two lines below shows that it
    // raises no warning.
    EXPECT_EQ(v->find("fine")->asInt(), INT32_MAX);
    EXPECT_TRUE(log.errors().empty());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Has("'prices/big'"));
    EXPECT_TRUE(log.Has("'prices/small'"));
    EXPECT_TRUE(log.Has("StaticData.plist"));
}

TEST(PlistRead, MalformedScalarTextIsReportedByKey) {
    struct Case {
        const char* element;
        // The bad text as the message must quote it, quotes included, so that even an empty
        // element shows up as ''.
        const char* shown;
    };
    const Case cases[] = {
        {"<integer>ten</integer>", "'ten'"},
        {"<integer></integer>", "''"},
        {"<integer>1.5</integer>", "'1.5'"},
        {"<real>1,5</real>", "'1,5'"},
        {"<real>e5</real>", "'e5'"},
        {"<date>yesterday</date>", "'yesterday'"},
        {"<date>2020-01-02</date>", "'2020-01-02'"},
        {"<data>not base64!</data>", "'not base64!'"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the count of one error from adding up over the loop.
        LogCapture log;
        std::optional<PlistValue> v = Plist::Parse(
            Wrap(std::string("<dict><key>ok</key><true/><key>money</key>") + c.element + "</dict>"),
            "GameStateData.plist");
        ASSERT_TRUE(v.has_value()) << c.element;  // the rest of the file is still usable
        EXPECT_TRUE(v->find("ok")->asBool()) << c.element;
        // An ASSERT, because the messages below read errors()[0], which needs an entry to be
        // there.
        ASSERT_EQ(log.errors().size(), 1u) << c.element;
        EXPECT_TRUE(log.HasError("'money'")) << log.errors()[0];
        EXPECT_TRUE(log.HasError(c.shown)) << log.errors()[0];
    }
}

TEST(PlistRead, DamagedTextGivesOneErrorNamingTheFile) {
    // Each text breaks a different rule, from no XML at all to a comment, an attribute or a CDATA
    // block that never closes. The demand is the same for all: no value, and one error instead of
    // a trail of follow-ups.
    const std::string cases[] = {
        "",
        "   \n",
        "hello world",
        "bplist00\x01\x02",
        "<?xml version=\"1.0\"?><html><body><p>hi</p></body></html>",  // XML, but not a property list
        Wrap("<dict><key>a</key><string>x</integer></dict>"),          // mismatched tags
        Wrap("<dict><key>a</key><integer>1</integer>"),                // a dict never closed
        Wrap("<dict><string>value without a key</string></dict>"),
        Wrap("<dict><key>a</key><unknown/></dict>"),
        Wrap("<dict/><dict/>"),  // two roots
        Wrap("<dict><key>a</key><string>x</string></dict></dict>"),
        Wrap("<dict><!-- comment never closed </dict>"),
        Wrap("<dict><key>a</key><string attr=\"never closed></string></dict>"),
        Wrap("<dict><key>a</key><string><![CDATA[never closed</string></dict>"),
        Wrap("<dict><key>a</key><string>x</string><"),
        std::string(kHeader) + "<plist version=\"1.0\">",
    };
    for (const std::string& text : cases) {
        LogCapture log;
        EXPECT_FALSE(Plist::Parse(text, "Broken.plist").has_value()) << text;
        ASSERT_EQ(log.errors().size(), 1u) << text;
        EXPECT_TRUE(log.HasError("Broken.plist")) << log.errors()[0];
    }
}

TEST(PlistRead, EveryTruncationOfASavedFileIsRefusedCleanly) {
    // A save cut off at any byte before its end must never be taken for a (smaller) valid tree.
    const std::string xml = Plist::ToXml(GameStateTree());
    // The cuts stop short of the closing plist tag. Length 0, the empty file, is included.
    const size_t end = xml.rfind("</plist>");
    for (size_t length = 0; length < end; ++length) {
        LogCapture log;
        // A view into xml avoids copying the text for each length; xml stays alive and unchanged
        // throughout the loop.
        std::optional<PlistValue> v = Plist::Parse(std::string_view(xml).substr(0, length), "Cut.plist");
        // ASSERT ends the test at the first bad cut, where EXPECT could report one failure for
        // nearly every byte.
        ASSERT_FALSE(v.has_value()) << "accepted a file cut at byte " << length;
        ASSERT_EQ(log.errors().size(), 1u) << length;
        ASSERT_TRUE(log.HasError("Cut.plist")) << length;
    }
}

TEST(PlistFile, WriteThenReadRoundTripsAndReplacesTheOldFile) {
    TempDir dir;
    const auto path = dir.path() / "GameStateData.plist";
    PlistValue tree = GameStateTree();
    ASSERT_TRUE(Plist::WriteFile(path, tree));
    // Changes one value so the second write differs from the first; the read below must see 99 and
    // not 1500.
    tree["money"] = 99;
    ASSERT_TRUE(Plist::WriteFile(path, tree));

    std::optional<PlistValue> back = Plist::ReadFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, tree);
    ExpectSameKeyOrder(tree, *back);

    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename());
    // Directory order is unspecified, which does not matter here because exactly one entry is
    // expected after two writes.
    EXPECT_EQ(names, (std::vector<std::string>{"GameStateData.plist"}));  // no temporary left behind

    std::ifstream in(path);
    std::string firstLine;
    std::getline(in, firstLine);
    EXPECT_EQ(firstLine, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

TEST(PlistFile, MissingOrUnreadableFileGivesOneErrorNamingIt) {
    TempDir dir;
    // The first path does not exist; the second does, but is a directory, so opening or reading it
    // as a file has to fail too.
    const std::filesystem::path cases[] = {dir.path() / "StaticData.plist", dir.path()};
    for (const auto& path : cases) {
        LogCapture log;
        EXPECT_FALSE(Plist::ReadFile(path).has_value());
        ASSERT_EQ(log.errors().size(), 1u) << path;
        EXPECT_TRUE(log.HasError(path.string())) << log.errors()[0];
    }
}

TEST(PlistFile, DamagedFileOnDiskGivesOneErrorNamingIt) {
    TempDir dir;
    const auto path = dir.path() / "GameStateData.plist";
    const std::string xml = Plist::ToXml(GameStateTree());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadFile opens it.
    std::ofstream(path) << xml.substr(0, xml.size() / 2);
    LogCapture log;
    EXPECT_FALSE(Plist::ReadFile(path).has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    // Errors from ReadFile name the full path, not just the file name.
    EXPECT_TRUE(log.HasError(path.string()));
}

}  // namespace
