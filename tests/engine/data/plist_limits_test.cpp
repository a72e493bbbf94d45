// Plist limits: hostile or damaged files (deep nesting, huge files) are refused with one error line instead
// of overflowing the stack or loading for a minute, and input found by fuzzing that once misbehaved.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/plist.h"
#include "engine/io/files.h"
#include "support/test_support.h"

using engine::PlistValue;
using testing_support::LogCapture;
using testing_support::TempDir;
namespace Plist = engine::Plist;

namespace {

// <plist> holding `arrays` nested <array> elements, the innermost holding one integer.
std::string NestedArrays(size_t arrays) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (size_t i = 0; i < arrays; ++i) text += "<array>";
    text += "<integer>7</integer>";
    for (size_t i = 0; i < arrays; ++i) text += "</array>";
    return text + "</plist>\n";
}

// A dict of `keys` entries "k0".."kN" → integer.
std::string ManyKeys(size_t keys) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (size_t i = 0; i < keys; ++i)
        text += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>\n";
    return text + "</dict></plist>\n";
}

}  // namespace

TEST(PlistLimits, NestingUpToTheLimitReadsAndOneLevelMoreIsRefused) {
    // <plist> counts as the first level, the innermost <integer> as the last.
    {
        LogCapture log;
        std::optional<PlistValue> ok = Plist::Parse(NestedArrays(Plist::kMaxDepth - 2), "deep.plist");
        ASSERT_TRUE(ok.has_value());
        const PlistValue* v = &*ok;
        for (size_t i = 0; i + 2 < Plist::kMaxDepth; ++i) v = v->at(0);
        EXPECT_EQ(v->asInt(), 7);
        EXPECT_TRUE(log.errors().empty());
    }
    LogCapture log;
    EXPECT_FALSE(Plist::Parse(NestedArrays(Plist::kMaxDepth - 1), "deep.plist").has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.HasError("deep.plist")) << log.errors()[0];
    EXPECT_TRUE(log.HasError("nests deeper than 128 levels")) << log.errors()[0];
}

// 30,000 nested arrays (about 450 KB) once overflowed the reader's stack, before the damaged-file handling
// could set the file aside, so the game crashed on every start.
TEST(PlistLimits, ThirtyThousandNestedArraysAreOneErrorNotACrash) {
    TempDir dir;
    const std::string text = NestedArrays(30000);
    ASSERT_GT(text.size(), 400u * 1000u);
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.path() / "GameStateData.plist", text));
    LogCapture log;
    EXPECT_FALSE(Plist::ReadFile(dir.path() / "GameStateData.plist").has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.HasError("GameStateData.plist")) << log.errors()[0];
    EXPECT_TRUE(log.HasError("nests deeper")) << log.errors()[0];
    // The same nesting of dicts.
    std::string dicts = "<plist>";
    for (int i = 0; i < 30000; ++i) dicts += "<dict><key>a</key>";
    dicts += "<true/>";
    for (int i = 0; i < 30000; ++i) dicts += "</dict>";
    dicts += "</plist>";
    EXPECT_FALSE(Plist::Parse(dicts, "StaticData.plist").has_value());
    EXPECT_EQ(log.errors().size(), 2u);
}

// A million keys took about a minute to load. The size limit refuses such a file at once, naming the limit,
// while a file a few hundred times the size of the game's own still reads.
TEST(PlistLimits, FileOverTheSizeLimitIsRefusedWithItsSize) {
    const std::string big = ManyKeys(1000000);
    ASSERT_GT(big.size(), Plist::kMaxTextBytes);
    LogCapture log;
    EXPECT_FALSE(Plist::Parse(big, "StaticData.plist").has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.HasError("StaticData.plist: " + std::to_string(big.size()) + " bytes is too large"))
        << log.errors()[0];
    EXPECT_TRUE(log.HasError(std::to_string(Plist::kMaxTextBytes))) << log.errors()[0];

    const std::string fine = ManyKeys(20000);
    ASSERT_LT(fine.size(), Plist::kMaxTextBytes);
    std::optional<PlistValue> read = Plist::Parse(fine, "StaticData.plist");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 20000u);
    EXPECT_EQ(read->find("k19999")->asInt(), 19999);
}

// Found by fuzzing the progress file: a string holding NUL bytes was read whole but written only up to the
// first NUL, so the next save changed the value without a word. XML text may not hold NUL at all: the file
// is refused as damaged.
TEST(PlistLimits, NulByteIsRefusedAsDamaged) {
    const std::string text =
        std::string("<plist><dict><key>isBought</key><dict><key>robot_0</key><string>ro") + '\0' + '\0' +
        "bot_0</string></dict></dict></plist>";
    LogCapture log;
    EXPECT_FALSE(Plist::Parse(text, "GameStateData.plist").has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.HasError("GameStateData.plist: malformed XML, line 1: a NUL byte")) << log.errors()[0];
}
