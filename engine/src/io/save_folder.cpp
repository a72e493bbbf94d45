// Save folder checks at start: stale temporary files of killed saves, and whether the folder takes files.
#include "engine/io/save_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/debug.h"

namespace engine::SaveFolder {
namespace {

// Probes the save folder by creating, writing and deleting a small file, and keeps the outcome in
// one state behind a mutex. Prepare does this and must run first: until then the folder counts as
// writable and there is no notice. Only after a good probe does it sweep away temporary files
// whose process has ended. The later queries answer from the stored outcome without touching the
// disk.
struct State {
    std::mutex mutex;
    bool writable = true;
    std::filesystem::path folder;  // the last prepared folder
    std::string notice;            // still to be shown to the player
};

State& GetState() {
    static State state;
    return state;
}

// The process id in a temporary file's name ".NAME.tmp.PID.N", or 0 when the name is not one.
pid_t TempOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const size_t counterDot = name.rfind('.');
    if (counterDot == std::string::npos || counterDot + 1 == name.size() || counterDot < 6) return 0;
    const size_t pidDot = name.rfind('.', counterDot - 1);
    // Parsed from the right, since NAME may hold dots: in ".prefs.json.tmp.1234.7" the last dot is
    // at 20 and the one before at 15, so ".tmp" is compared at 11 and the PID is 1234.
    if (pidDot == std::string::npos || pidDot < 5 || name.compare(pidDot - 4, 4, ".tmp") != 0) return 0;
    auto isNumber = [&](size_t from, size_t to, long& value) {
        auto [end, ec] = std::from_chars(name.data() + from, name.data() + to, value);
        return ec == std::errc() && end == name.data() + to && value >= 0;
    };
    long pid = 0, counter = 0;
    // A PID of 0 is refused because 0 means "not a temporary", and kill would take it as the
    // caller's own process group.
    if (!isNumber(pidDot + 1, counterDot, pid) || !isNumber(counterDot + 1, name.size(), counter) || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists but may not be
// signalled, so its files must stay.
bool Running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files of saves whose process is gone; returns how many.
size_t ClearStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    // Collected first and removed after the walk, because a directory iterator need not cope with
    // entries vanishing under it.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (pid_t owner = TempOwner(name); owner != 0 && !Running(owner) && it->is_regular_file(ec))
            stale.push_back(it->path());
    }
    size_t removed = 0;
    for (const auto& path : stale)
        if (std::filesystem::remove(path, ec)) ++removed;
    return removed;
}

// "" when a file can be created, written and removed in the folder; otherwise why not.
std::string WriteProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "the folder cannot be created (" + ec.message() + ")";
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
    const std::filesystem::path probe = folder / (".write-check." + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::error_code(errno, std::generic_category()).message();
    const bool wrote = ::write(fd, "x", 1) == 1;
    // Saved at once, as close and unlink may overwrite errno.
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote ? "" : std::error_code(err, std::generic_category()).message();
}

}  // namespace

bool Prepare(const std::filesystem::path& folder) {
    const std::string problem = WriteProblem(folder);
    State& s = GetState();
    // Held to the end, through the sweep and the logging. The mutex is not recursive, so nothing
    // called from here may use this namespace's locking queries.
    std::lock_guard lock(s.mutex);
    s.writable = problem.empty();
    s.folder = folder;
    if (!s.writable) {
        Debug::LogError("Save folder {} does not take files ({}); progress and settings will not be kept",
                        folder.string(), problem);
        s.notice = "Your progress cannot be saved: the save folder " + folder.string() + " is not writable.";
        return false;
    }
    s.notice.clear();
    if (size_t removed = ClearStaleTemporaries(folder))
        Debug::LogWarning("Save folder {}: removed {} temporary file{} left by an interrupted save",
                          folder.string(), removed, removed == 1 ? "" : "s");
    return true;
}

bool Writable() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.writable;
}

bool KnownUnwritable(const std::filesystem::path& file) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    // Compares text only, so symbolic links are not resolved. "save/a/.." normalizes to "save/",
    // then to "save".
    auto normal = [](const std::filesystem::path& p) {
        std::filesystem::path n = p.lexically_normal();
        return n.has_filename() ? n : n.parent_path();  // "save/" and "save" are the same folder
    };
    // Matches only files directly in the prepared folder; one in a subfolder gives false.
    return !s.writable && !s.folder.empty() && normal(file.parent_path()) == normal(s.folder);
}

std::string TakePlayerNotice() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    // Emptied as it is handed over, so a second call returns "" until another Prepare fails.
    return std::exchange(s.notice, std::string());
}

}  // namespace engine::SaveFolder
