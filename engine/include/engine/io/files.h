// Whole-file reads and crash-safe writes: every file the game writes goes to a temporary file in the same
// folder, is flushed to the disk and then renamed over the old one, so a crash never leaves half a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// The most a whole-file read takes in (64 MiB): the game's own files are kilobytes, so a bigger one is
// damaged or not what it claims to be.
inline constexpr size_t kMaxReadBytes = 64 * 1024 * 1024;

// A whole-file read and, when it failed, why.
struct ReadResult {
    std::optional<std::string> bytes;  // the content; nullopt when it could not be read
    bool missing = false;              // nothing at the path (a plain missing file, often normal)
    // What is wrong, in words that follow the path ("file not found", "is a FIFO, not a regular file",
    // "is a symbolic link to 'x', which does not exist", "is a loop of symbolic links", "is 70000000 bytes,
    // more than the 67108864 a file may have", "cannot be read: Permission denied"). Empty on success.
    std::string problem;
};

// Reads a regular file whole, without ever blocking: the type is checked before the file is opened and it is
// opened non-blocking, so a FIFO, a device or a folder in place of a data file is refused at once. Symbolic
// links are followed; a dangling link or a loop is named as such. Logs nothing.
ReadResult Read(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);

// Writes `bytes` to `path` atomically: a temporary file next to the target, flushed and fsync'ed, then
// renamed over the target. Missing parent folders are created. On failure logs one error line naming the
// path and the reason, removes the temporary file, leaves any old file untouched and returns false.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a regular file (Read); nullopt when it is missing, not a regular file or unreadable.
// A plain missing file or a folder logs nothing (often normal, so the caller decides whether it is an
// error); anything else (FIFO, device, socket, dangling link, link loop, too large, read error) logs one
// error line naming the path and the problem, so it is never taken for a missing file without a word.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// True when something (file or folder) exists at `path`; never throws. A dangling symbolic link or a loop of
// links counts as nothing there and logs one error line naming it, so a broken link is never taken for a
// missing file without a word.
bool Exists(const std::filesystem::path& path);

// Copies a file's bytes to `to` with WriteAtomic. A source that cannot be read logs one error line naming
// it and returns false (the target is left as it was).
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

// Test hook: the next WriteAtomic writes its temporary file, then fails as if the final rename had failed
// (error logged, temporary removed, old file kept). One shot; cleared once it has fired.
void SetFailNextWriteForTest();

// Test hook for tools that write thousands of files a second (the fuzz targets): false skips the flushes to
// the disk (the rename stays atomic, only durability after a power cut is lost). True by default.
void SetDurableWritesForTest(bool durable);

}  // namespace engine::Files
