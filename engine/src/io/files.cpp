// Whole-file reads and atomic writes (temporary file, fsync, rename) on POSIX file descriptors.
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/io/save_folder.h"

namespace engine::Files {
namespace {

std::atomic<bool> failNextWrite{false};
std::atomic<bool> durableWrites{true};
std::atomic<unsigned> tempCounter{0};

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Close() {  // 0 or the errno of a failed close
        if (fd_ < 0) return 0;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Creates a fresh temporary file next to `target`; the name is hidden and unique per process and call.
int OpenTemp(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    const std::filesystem::path folder = target.parent_path();
    const std::string base = "." + target.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder / (base + std::to_string(tempCounter++));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. A folder that cannot be synced is not an error: the data is safe.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& reason, const std::filesystem::path& temp) {
        if (!temp.empty()) ::unlink(temp.c_str());
        if (SaveFolder::KnownUnwritable(path))  // reported once at start already
            Debug::LogWarning("Cannot write {}: {}", path.string(), reason);
        else
            Debug::LogError("Cannot write {}: {}", path.string(), reason);
        return false;
    };
    if (path.empty() || !path.has_filename()) return fail("not a file name", {});

    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create folder " + folder.string() + ": " + ec.message(), {});
    }

    std::filesystem::path temp;
    Fd fd(OpenTemp(path, temp));
    if (!fd.valid()) return fail("cannot create a temporary file: " + ErrnoText(errno), {});
    if (!WriteAll(fd.get(), bytes)) return fail("write failed: " + ErrnoText(errno), temp);
    if (durableWrites && ::fsync(fd.get()) != 0)
        return fail("flush to disk failed: " + ErrnoText(errno), temp);
    if (int err = fd.Close(); err != 0) return fail("close failed: " + ErrnoText(err), temp);

    if (failNextWrite.exchange(false)) return fail("rename failed (test hook)", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed: " + ErrnoText(errno), temp);
    if (durableWrites) SyncFolder(folder);
    return true;
}

ReadResult Read(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult r;
    auto fail = [&](std::string problem) {
        r.problem = std::move(problem);
        return r;
    };
    // The type first, following links, so nothing but a regular file is ever opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        struct stat link {};
        if (err == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code ec;
            const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
            return fail("is a symbolic link to '" + target.string() + "', which does not exist");
        }
        if (err == ENOENT || err == ENOTDIR) {
            r.missing = true;
            return fail("file not found");
        }
        if (err == ELOOP) return fail("is a loop of symbolic links");
        return fail("cannot be read: " + ErrnoText(err));
    }
    if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
    if (S_ISFIFO(st.st_mode)) return fail("is a FIFO (named pipe), not a regular file");
    if (S_ISSOCK(st.st_mode)) return fail("is a socket, not a regular file");
    if (!S_ISREG(st.st_mode)) return fail("is a device, not a regular file");
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return fail(std::to_string(st.st_size) + " bytes is more than the " + std::to_string(maxBytes) +
                    " a file may have");

    // Non-blocking, in case a FIFO took the file's place since the check; the second check sees it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) return fail("cannot be read: " + ErrnoText(errno));
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return fail("is not a regular file");

    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot be read: " + ErrnoText(errno));
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > maxBytes)  // it grew while being read
            return fail("is more than the " + std::to_string(maxBytes) + " bytes a file may have");
    }
    r.bytes = std::move(out);
    return r;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    ReadResult r = Read(path);
    if (!r.bytes && !r.missing && !r.problem.starts_with("is a folder"))
        Debug::LogError("{} {}", path.string(), r.problem);
    return std::move(r.bytes);
}

bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    const int err = errno;
    struct stat link {};
    if (err == ELOOP) {
        Debug::LogError("{} is a loop of symbolic links; taken as missing", path.string());
    } else if (err == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        Debug::LogError("{} is a symbolic link to '{}', which does not exist; taken as missing",
                        path.string(), std::filesystem::read_symlink(path, ec).string());
    }
    return false;
}

bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::optional<std::string> bytes = ReadAll(from);
    if (!bytes) {
        Debug::LogError("Cannot copy {} to {}: the source is missing or unreadable", from.string(),
                        to.string());
        return false;
    }
    return WriteAtomic(to, *bytes);
}

void SetFailNextWriteForTest() { failNextWrite = true; }

void SetDurableWritesForTest(bool durable) { durableWrites = durable; }

}  // namespace engine::Files
