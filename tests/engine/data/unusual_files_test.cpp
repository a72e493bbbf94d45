// Whole-file reads of things that are not plain files: FIFOs, folders, devices, dangling links, link loops
// and oversized files are refused at once with a reason, never block, and are never taken silently for a
// missing file by the readers of the game's files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/data/plist.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using engine::Files::Read;
using engine::Files::ReadAll;

namespace {

struct Special {
    const char* what;
    std::function<void(const fs::path&)> make;  // puts the thing at the path
    const char* problem;                        // in Read's reason
    bool logged;                                // ReadAll logs a line (a folder it refuses quietly)
};

std::vector<Special> Specials() {
    return {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO", true},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder", false},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device", true},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone.plist", p); },
         "which does not exist", true},
        {"link loop",
         [](const fs::path& p) {
             fs::create_symlink(p.string() + ".other", p);
             fs::create_symlink(p, p.string() + ".other");
         },
         "loop of symbolic links", true},
        {"oversized",
         [](const fs::path& p) {
             std::ofstream(p) << "x";
             fs::resize_file(p, engine::Files::kMaxReadBytes + 1);  // sparse: no real disk use
         },
         "more than the", true},
    };
}

// Runs `read` on another thread; a read still blocked after 5 s fails the test, and the FIFO gets a writer so
// the thread can end.
template <class F>
void ExpectNoHang(const fs::path& path, F read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading " << path << " blocks";
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    done.wait();
}

}  // namespace

TEST(FilesSpecial, ReadRefusesAtOnceWithTheReason) {
    for (const Special& s : Specials()) {
        SCOPED_TRACE(s.what);
        testing_support::TempDir dir;
        const fs::path path = dir.path() / "GameStateData.plist";
        s.make(path);
        ExpectNoHang(path, [&] {
            engine::Files::ReadResult r = Read(path);
            EXPECT_FALSE(r.bytes.has_value());
            EXPECT_FALSE(r.missing);
            EXPECT_NE(r.problem.find(s.problem), std::string::npos) << r.problem;
        });
        ExpectNoHang(path, [&] {
            testing_support::LogCapture log;
            EXPECT_EQ(ReadAll(path), std::nullopt);
            EXPECT_EQ(log.errors().size(), s.logged ? 1u : 0u);
            if (s.logged) {
                EXPECT_TRUE(log.HasError(path.string()) && log.HasError(s.problem));
            }
        });
    }
    testing_support::TempDir dir;
    EXPECT_TRUE(Read(dir.path() / "none").missing);
    EXPECT_EQ(Read(dir.path() / "none").problem, "file not found");
}

// The property-list reader, the settings and the settings store each give one line naming the file and what
// is wrong with it, and the store still starts (empty) and saves over the bad entry.
TEST(FilesSpecial, DataReadersNameTheProblemInOneLine) {
    for (const Special& s : Specials()) {
        SCOPED_TRACE(s.what);
        testing_support::TempDir dir;
        ExpectNoHang(dir.path(), [&] {
            const fs::path plist = dir.path() / "StaticData.plist";
            s.make(plist);
            testing_support::LogCapture log;
            EXPECT_FALSE(engine::Plist::ReadFile(plist).has_value());
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_TRUE(log.HasError(plist.string()));
            EXPECT_TRUE(log.HasError(s.problem)) << log.errors()[0];
        });
        ExpectNoHang(dir.path(), [&] {
            const fs::path settings = dir.path() / "settings.json";
            s.make(settings);
            testing_support::LogCapture log;
            EXPECT_FALSE(engine::Settings::Load(settings));
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_TRUE(log.HasError(s.problem)) << log.errors()[0];
            engine::Settings::Reset();
        });
        if (std::string(s.what) == "folder") continue;  // a folder cannot be replaced by a file
        ExpectNoHang(dir.path(), [&] {
            const fs::path prefs = dir.path() / "prefs.json";
            s.make(prefs);
            testing_support::LogCapture log;
            engine::Prefs::Open(dir.path());
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_TRUE(log.HasError(s.problem)) << log.errors()[0];
            engine::Prefs::SetInt("TermsShown", 1);
            engine::Prefs::Close();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(prefs)));
            EXPECT_NE(ReadAll(prefs).value_or("").find("TermsShown"), std::string::npos);
            engine::Prefs::DeleteAll();
        });
    }
}

// The game asks whether its progress file exists before it reads it; a broken link there was taken for a
// first start without a word.
TEST(FilesSpecial, ExistsNamesABrokenLinkInOneLine) {
    testing_support::TempDir dir;
    const fs::path dangling = dir.path() / "GameStateData.plist", loop = dir.path() / "prefs.json";
    fs::create_symlink(dir.path() / "moved.plist", dangling);
    fs::create_symlink(loop.string() + ".2", loop);
    fs::create_symlink(loop, loop.string() + ".2");
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::Files::Exists(dir.path() / "missing.plist"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(engine::Files::Exists(dangling));
    EXPECT_FALSE(engine::Files::Exists(loop));
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.HasError(dangling.string() + " is a symbolic link to '" +
                             (dir.path() / "moved.plist").string() + "', which does not exist"))
        << log.errors()[0];
    EXPECT_TRUE(log.HasError(loop.string() + " is a loop of symbolic links")) << log.errors()[1];
    EXPECT_TRUE(engine::Files::Exists(dir.path()));
}
