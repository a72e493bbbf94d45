// Crash-safe saves: a process that saves the progress file (and its backup) and the settings store over and
// over is killed with SIGKILL at a random moment of its save cycles. After every kill both files must parse,
// each must hold one complete version (the one before the save under way or the one it was writing, never a
// mix), and a restart must load them and go on from there.
//
// The saving process is this test program itself, run as CrashSafeSaveChild.SavesUntilKilled with
// ROBOCITY_SAVE_CHILD_DIR set (without it that test is skipped). ROBOCITY_SAVE_KILLS sets the number of
// kills (200 by default; the long run is 1000, see the README).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/plist.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "support/test_support.h"

extern char** environ;

namespace fs = std::filesystem;
using engine::PlistValue;

namespace {

constexpr const char* kChildDirVar = "ROBOCITY_SAVE_CHILD_DIR";

// Version `n` of the progress tree: every entry is derived from n, so a file that holds parts of two versions
// (or a cut one) does not compare equal to any version. About 6 KB, so a save takes a while.
PlistValue ProgressVersion(int n) {
    PlistValue root = PlistValue::MakeDict();
    root["money"] = n;
    root["selectedLevel"] = "0-" + std::to_string(n % 7);
    root["equippedCar"] = "vehicle_" + std::to_string(n % 5);
    root["equippedRobot"] = "robot_" + std::to_string(n % 3);
    for (int i = 0; i <= n % 40; ++i)
        root["isBought"]["car_" + std::to_string(i)] = "car_" + std::to_string(i);
    root["upgradedCars"] = PlistValue::MakeDict();
    root["upgradedRobots"] = PlistValue::MakeDict();
    for (int i = 0; i < 20; ++i)
        root["unlockedLevels"]["0-" + std::to_string(i)] = (i <= n % 20) ? "true" : "false";
    PlistValue history = PlistValue::MakeArray();
    for (int i = 0; i < 200 + n % 100; ++i) history.push_back(n * 31 + i);
    root["history"] = history;
    root["check"] = "version " + std::to_string(n);
    return root;
}

// The settings store's part of version `n`.
void PrefsVersion(int n) {
    engine::Prefs::SetInt("TermsShown", 1);
    engine::Prefs::SetInt("Version", n);
    engine::Prefs::SetInt("Check", n * 7 + 3);
    engine::Prefs::SetString("Binding.Fire", "Mouse0 LeftControl");
    engine::Prefs::SetString("Pad", std::string(2000 + n % 500, char('a' + n % 26)));
}

// The version a prefs.json holds, or -1 (with `why`) when it is not one complete version.
int PrefsFileVersion(const fs::path& file, std::string& why) {
    std::optional<std::string> text = engine::Files::ReadAll(file);
    if (!text) return why = "cannot be read", -1;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("Version") || !j["Version"].is_number_integer())
        return why = "not a settings file with a version", -1;
    const int n = j["Version"].get<int>();
    const nlohmann::json expected = {{"TermsShown", 1},
                                     {"Version", n},
                                     {"Check", n * 7 + 3},
                                     {"Binding.Fire", "Mouse0 LeftControl"},
                                     {"Pad", std::string(2000 + n % 500, char('a' + n % 26))}};
    if (j != expected) return why = "a mix of versions", -1;
    return n;
}

// The version a progress file holds, or -1 (with `why`).
int ProgressFileVersion(const fs::path& file, std::string& why) {
    testing_support::LogCapture log;
    std::optional<PlistValue> tree = engine::Plist::ReadFile(file);
    if (!tree) return why = log.errors().empty() ? "unreadable" : log.errors()[0], -1;
    const PlistValue* money = tree->find("money");
    if (!money || !money->isInteger()) return why = "no money entry", -1;
    if (!(*tree == ProgressVersion(money->asInt()))) return why = "a mix of versions", -1;
    return money->asInt();
}

size_t TemporaryFiles(const fs::path& folder) {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
    return n;
}

// Starts this program as the saving child, writing into `folder`; `readyFd` is the write end of the pipe on
// which the child says it has loaded the files (its fd 3).
pid_t StartChild(const fs::path& folder, int readyFd) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildDirVar) + "=" + folder.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=CrashSafeSaveChild.SavesUntilKilled";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, readyFd, 3);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

// The saving side: loads both files (a restart after a kill), then saves newer versions until it is killed.
// A load that fails ends the process with status 3, which the killing side sees as a failure.
TEST(CrashSafeSaveChild, SavesUntilKilled) {
    const char* dir = std::getenv(kChildDirVar);
    if (!dir) GTEST_SKIP() << "runs only as the saving process of CrashSafeSave";
    const fs::path folder = dir;
    engine::Prefs::Open(folder);  // also clears the temporary files the last kill left
    std::string why;
    int n = 0;
    if (fs::exists(folder / "GameStateData.plist")) {
        n = ProgressFileVersion(folder / "GameStateData.plist", why);
        if (n >= 0 && engine::Prefs::HasKey("Version") &&
            engine::Prefs::GetInt("Check", -1) != engine::Prefs::GetInt("Version", -1) * 7 + 3)
            why = "the settings store's values do not match";
        if (n < 0 || !why.empty()) {
            std::ofstream(folder / "load-failure.txt") << why;
            std::_Exit(3);
        }
        // As the game's data store does after a good load: the file just read becomes the backup.
        engine::Plist::WriteFile(folder / "GameStateData.plist.bak", ProgressVersion(n));
    }
    // Loaded: tell the killing side (fd 3 is its pipe), which then picks its moment within the save cycles.
    if (::write(3, "r", 1) != 1) std::_Exit(4);
    for (;;) {
        ++n;
        const PlistValue tree = ProgressVersion(n);
        // As the game's data store saves: the progress file, then the same text as its backup.
        engine::Plist::WriteFile(folder / "GameStateData.plist", tree);
        engine::Plist::WriteFile(folder / "GameStateData.plist.bak", tree);
        PrefsVersion(n);
        engine::Prefs::Save();
    }
}

TEST(CrashSafeSave, EveryKillLeavesCompleteFilesThatTheRestartLoads) {
    const char* killsText = std::getenv("ROBOCITY_SAVE_KILLS");
    const int kills = killsText ? std::max(1, std::atoi(killsText)) : 200;
    testing_support::TempDir dir;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 15000);  // a save cycle takes one to a few milliseconds

    int lastProgress = 0, lastPrefs = 0, midWrite = 0, corrupt = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = StartChild(dir.path(), ready[1]);
        ::close(ready[1]);
        ASSERT_GT(child, 0);
        // Wait until it has loaded the files (or ended), then kill it at a random moment of its saves.
        pollfd wait{ready[0], POLLIN, 0};
        ::poll(&wait, 1, 30000);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Ended by the kill, not by itself: a child that could not load the files exits with 3 first.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving process ended by itself with status " << WEXITSTATUS(status) << ": "
            << engine::Files::ReadAll(dir.path() / "load-failure.txt").value_or("");
        if (TemporaryFiles(dir.path()) > 0) ++midWrite;
        if (!fs::exists(dir.path() / "GameStateData.plist")) continue;  // killed before its first save

        std::string why;
        const int progress = ProgressFileVersion(dir.path() / "GameStateData.plist", why);
        EXPECT_GE(progress, 0) << "progress file: " << why;
        const int backup = fs::exists(dir.path() / "GameStateData.plist.bak")
                               ? ProgressFileVersion(dir.path() / "GameStateData.plist.bak", why)
                               : 0;
        const int prefs =
            fs::exists(dir.path() / "prefs.json") ? PrefsFileVersion(dir.path() / "prefs.json", why) : 0;
        EXPECT_GE(prefs, 0) << "prefs.json: " << why;
        if (progress < 0 || prefs < 0) {
            ++corrupt;
            break;
        }
        // Old or new: never older than what the last restart loaded. The progress file is written first, then
        // its backup (rewritten at each start, so at most one save behind), then the settings store (behind
        // by the saves its kills cut short, never ahead).
        EXPECT_GE(progress, lastProgress);
        EXPECT_GE(prefs, lastPrefs);
        EXPECT_TRUE(backup == progress || backup == progress - 1) << backup << " vs " << progress;
        EXPECT_LE(prefs, progress);
        lastProgress = progress;
        lastPrefs = prefs;
    }
    // The next start clears what the kills left behind and loads both files.
    testing_support::LogCapture log;
    engine::Prefs::Open(dir.path());
    EXPECT_EQ(TemporaryFiles(dir.path()), 0u);
    EXPECT_TRUE(engine::Plist::ReadFile(dir.path() / "GameStateData.plist").has_value());
    EXPECT_EQ(engine::Prefs::GetInt("Version", 0), lastPrefs);
    EXPECT_TRUE(log.errors().empty());
    engine::Prefs::Close();
    engine::Prefs::DeleteAll();
    EXPECT_GT(lastProgress, 0) << "no save completed before any kill";
    std::printf(
        "crash-safe saves: %d kills, %d during a write (temporary file left), %d corrupt files, last "
        "version %d\n",
        kills, midWrite, corrupt, lastProgress);
}
