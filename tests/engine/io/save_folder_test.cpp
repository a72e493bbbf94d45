// The save folder at start: temporary files of killed saves are cleared, and a folder that takes no files is
// reported once (log line and one notice for the player) while the game keeps its values in memory.
#include "engine/io/save_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// The id of a process that has ended.
pid_t DeadPid() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override {
        Prefs::Close();
        Prefs::DeleteAll();
        testing_support::TempDir fine;
        engine::SaveFolder::Prepare(fine.path());  // leave the folder state writable
    }
    testing_support::TempDir dir;
};

}  // namespace

// A kill during a save leaves ".GameStateData.plist.tmp.PID.N"; nothing removed them, so they piled up.
TEST_F(SaveFolderTest, StartClearsTheTemporariesOfSavesWhoseProcessIsGone) {
    const std::string dead = std::to_string(DeadPid());
    const std::string stale[] = {".GameStateData.plist.tmp." + dead + ".0", ".prefs.json.tmp." + dead + ".17",
                                 ".GameStateData.plist.bak.tmp." + dead + ".3"};
    const std::string kept[] = {
        ".prefs.json.tmp." + std::to_string(::getppid()) + ".2",  // its process still runs: a save under way
        "GameStateData.plist",
        ".hidden",
        "notes.tmp." + dead + ".1",
        ".x.tmp." + dead + ".y",
        ".tmp.1.2"};
    for (const auto& name : stale) std::ofstream(dir.path() / name) << "half a save";
    for (const auto& name : kept) std::ofstream(dir.path() / name) << "keep";
    testing_support::LogCapture log;
    Prefs::Open(dir.path());
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_TRUE(log.Has("removed 3 temporary files left by an interrupted save"));
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(engine::SaveFolder::Writable());
    EXPECT_EQ(engine::SaveFolder::TakePlayerNotice(), "");
}

// Progress that silently was not kept: now one error line at start and one notice for the player; later
// failed writes are warnings, and the game plays on with its values in memory.
TEST_F(SaveFolderTest, UnwritableFolderIsSaidOnceAndTheStoreKeepsWorkingInMemory) {
    std::ofstream(dir.path() / "file") << "a file where a folder should be";
    const fs::path cases[] = {dir.path() / "file", dir.path() / "file" / "robocity"};
    for (const fs::path& folder : cases) {
        SCOPED_TRACE(folder.string());
        testing_support::LogCapture log;
        Prefs::Open(folder);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.HasError("Save folder " + folder.string()));
        EXPECT_FALSE(engine::SaveFolder::Writable());
        const std::string notice = engine::SaveFolder::TakePlayerNotice();
        EXPECT_NE(notice.find("cannot be saved"), std::string::npos) << notice;
        EXPECT_EQ(engine::SaveFolder::TakePlayerNotice(), "");  // shown once

        Prefs::SetInt("TermsShown", 1);
        Prefs::Save();
        EXPECT_FALSE(engine::Files::WriteAtomic(folder / "GameStateData.plist", "<plist/>"));
        EXPECT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(Prefs::GetInt("TermsShown"), 1);
        Prefs::Close();
    }
    testing_support::LogCapture log;
    Prefs::Open(dir.path() / "fine");
    EXPECT_TRUE(engine::SaveFolder::Writable());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(engine::SaveFolder::TakePlayerNotice(), "");
}
