// Whole-file reads and crash-safe writes: every file the game writes goes to a temporary file in the same
// folder, is flushed to the disk and then renamed over the old one, so a crash never leaves half a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// Writes `bytes` to `path` atomically: a temporary file next to the target, flushed and fsync'ed, then
// renamed over the target. Missing parent folders are created. On failure logs one error line naming the
// path and the reason, removes the temporary file, leaves any old file untouched and returns false.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a regular file; nullopt when it is missing, not a regular file or unreadable.
// Logs nothing: a missing file is often normal, so the caller decides whether it is an error.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// True when something (file or folder) exists at `path`; never throws.
bool Exists(const std::filesystem::path& path);

// Copies a file's bytes to `to` with WriteAtomic. A source that cannot be read logs one error line naming
// it and returns false (the target is left as it was).
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

// Test hook: the next WriteAtomic writes its temporary file, then fails as if the final rename had failed
// (error logged, temporary removed, old file kept). One shot; cleared once it has fired.
void SetFailNextWriteForTest();

}  // namespace engine::Files
