// Tests of the whole-file reads and the atomic writes, above all that a failed write keeps the old file.
#include "engine/io/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::Files::CopyFileAtomic;
using engine::Files::Exists;
using engine::Files::ReadAll;
using engine::Files::WriteAtomic;

namespace {

// Writes directly, not through the code under test, so preparing a file neither depends on
// WriteAtomic nor uses up its failure hook.
void WriteRaw(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Sorted because directory_iterator gives no fixed order. Hidden files are listed too, so a
// leftover temporary would show up under any name.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, WriteCreatesMissingFoldersAndReadsBackExactBytes) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "a" / "b" / "save.bin";
    // The length is given because the text holds a zero byte: 5 bytes for "line\n", 1 for the
    // zero, 6 for "binary" and 1 for 0xff make 13. Without it the string would end after 5 bytes.
    const std::string bytes("line\n\0binary\xff", 13);

    ASSERT_TRUE(WriteAtomic(file, bytes));
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"save.bin"});  // no temp left

    ASSERT_TRUE(WriteAtomic(file, ""));  // an empty file is a file, not a failure
    EXPECT_EQ(ReadAll(file), "");
}

TEST(Files, WriteReplacesAnOldFileWhole) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "save.txt";
    // Longer than the new content, so overwriting in place without truncating would leave old
    // bytes behind "new".
    WriteRaw(file, "a much longer old content that must not leave a tail");
    ASSERT_TRUE(WriteAtomic(file, "new"));
    EXPECT_EQ(ReadAll(file), "new");
}

// Every way a write can fail: one error line naming the path, false, the old state kept, no temp left.
TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> prepare;  // returns the target
        std::string oldContent;                                // what the target reads before and after
    };
    const Case cases[] = {
        {"rename fails",
         [](const fs::path& d) {
             WriteRaw(d / "save.txt", "old content");
             // Set last, right before the write under test, because the hook hits only the next
             // write.
             engine::Files::SetFailNextWriteForTest();
             return d / "save.txt";
         },
         "old content"},
        {"target is a folder",
         [](const fs::path& d) {
             // A folder cannot be replaced by renaming a file over it.
             fs::create_directories(d / "save.txt" / "inside");
             return d / "save.txt";
         },
         ""},
        {"parent is a file",
         [](const fs::path& d) {
             // A regular file stands where the parent folder should be, so that folder cannot be
             // created.
             WriteRaw(d / "notafolder", "keep me");
             return d / "notafolder" / "save.txt";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path target = c.prepare(dir.path());
        // Taken after prepare, so the later comparison shows only what the failed write itself
        // added or removed.
        const auto before = FolderEntries(dir.path());

        testing_support::LogCapture log;
        EXPECT_FALSE(WriteAtomic(target, "new content"));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.HasError(target.string()));

        EXPECT_EQ(FolderEntries(dir.path()), before);
        // Empty marks the cases whose target is no readable file; for them the folder listing is
        // the check.
        if (!c.oldContent.empty()) {
            EXPECT_EQ(ReadAll(target), c.oldContent);
        }
    }
    testing_support::TempDir dir;  // the hook fires once only
    EXPECT_TRUE(WriteAtomic(dir.path() / "after.txt", "x"));
}

TEST(Files, ReadAllIsQuietAboutMissingAndRefusesFolders) {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    // A missing file gives nullopt, which keeps it apart from an empty file that reads as "".
    // Neither this nor the folder case logs, so reporting is up to the caller.
    EXPECT_EQ(ReadAll(dir.path() / "missing.txt"), std::nullopt);
    EXPECT_EQ(ReadAll(dir.path()), std::nullopt);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(Exists(dir.path() / "missing.txt"));
    // Exists counts folders too, so a true result does not mean that ReadAll will succeed.
    EXPECT_TRUE(Exists(dir.path()));
}

TEST(Files, CopyFileAtomic) {
    testing_support::TempDir dir;
    WriteRaw(dir.path() / "from.plist", "<plist/>");
    // The "copy" folder does not exist yet; the copy creates it, as WriteAtomic does.
    ASSERT_TRUE(CopyFileAtomic(dir.path() / "from.plist", dir.path() / "copy" / "to.plist"));
    EXPECT_EQ(ReadAll(dir.path() / "copy" / "to.plist"), "<plist/>");

    WriteRaw(dir.path() / "to.txt", "untouched");
    testing_support::LogCapture log;
    // Unlike ReadAll, the copy logs a missing source, naming it, and leaves the existing target as
    // it was.
    EXPECT_FALSE(CopyFileAtomic(dir.path() / "nothing.plist", dir.path() / "to.txt"));
    EXPECT_TRUE(log.HasError("nothing.plist"));
    EXPECT_EQ(ReadAll(dir.path() / "to.txt"), "untouched");
}
