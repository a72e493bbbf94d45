// Whole-file reads and atomic writes (temporary file, fsync, rename). Reads go through SDL's file streams
// (SDL_RWops), the one reader that also sees inside an Android package: there a relative data path that is
// not a file names one of the APK's assets. Writes use POSIX file descriptors (the writable folder is a real
// folder everywhere).
#include "engine/io/files.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/io/save_folder.h"
#include "engine/platform/platform.h"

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
    int Release() {  // hands the descriptor on; nothing to close any more
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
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
    // For target save/a.json, process 42 and counter 7 the file is save/.a.json.tmp.42.7. Staying
    // in the same folder keeps the rename within one file system, which it needs to be atomic.
    const std::string base = "." + target.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder / (base + std::to_string(tempCounter++));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already in use is worth another try, for example one left behind by an
        // earlier process with the same pid.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // The caller builds its message from errno, which path and string work in the loop may have
    // changed.
    errno = EEXIST;
    return -1;
}

// write may take fewer bytes than asked: if 4 of 10 are accepted, the loop goes on at offset 4
// with 6 left. Empty input succeeds without a write.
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
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Closes an SDL stream on every path out of a function.
struct Stream {
    SDL_RWops* rw = nullptr;
    FILE* file = nullptr;  // the C stream under it when it reads a plain file (for the errno of a failure)
    ~Stream() {
        if (rw) SDL_RWclose(rw);
    }
};

// Reads a stream to its end into `out`; "" or what went wrong.
std::string ReadStream(Stream& stream, size_t maxBytes, std::string& out) {
    const Sint64 size = SDL_RWsize(stream.rw);  // -1 when the stream cannot tell
    if (size > 0) out.reserve(static_cast<size_t>(std::min<Sint64>(size, static_cast<Sint64>(maxBytes))));
    char buffer[64 * 1024];
    for (;;) {
        const size_t n = SDL_RWread(stream.rw, buffer, 1, sizeof buffer);
        if (n == 0) break;
        out.append(buffer, n);
        if (out.size() > maxBytes)  // it grew while being read
            return "is more than the " + std::to_string(maxBytes) + " bytes a file may have";
    }
    if (stream.file && std::ferror(stream.file)) return "cannot be read: " + ErrnoText(errno ? errno : EIO);
    if (!stream.file && size >= 0 && out.size() < static_cast<size_t>(size))
        return std::string("cannot be read: ") + SDL_GetError();
    return "";
}

// A packaged asset (Android: inside the APK) at a relative path that is no file; nullopt when there is none.
std::optional<ReadResult> ReadPackaged(const std::filesystem::path& path, size_t maxBytes) {
    if (!platform::kDataInPackage || path.is_absolute()) return std::nullopt;
    Stream stream;
    stream.rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream.rw) return std::nullopt;
    ReadResult r;
    std::string out;
    r.problem = ReadStream(stream, maxBytes, out);
    if (r.problem.empty()) r.bytes = std::move(out);
    return r;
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
            if (std::optional<ReadResult> packaged = ReadPackaged(path, maxBytes))
                return std::move(*packaged);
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

    Stream stream;
    stream.file = ::fdopen(fd.get(), "rb");
    if (!stream.file) return fail("cannot be read: " + ErrnoText(errno));
    fd.Release();  // the C stream owns it now
    stream.rw = SDL_RWFromFP(stream.file, SDL_TRUE);
    if (!stream.rw) {
        std::fclose(stream.file);
        return fail(std::string("cannot be read: ") + SDL_GetError());
    }
    std::string out;
    if (std::string problem = ReadStream(stream, maxBytes, out); !problem.empty()) return fail(problem);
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

// The source is fully in memory before the target is touched. Only the content is copied, not
// permissions or times.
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
