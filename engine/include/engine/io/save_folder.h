// The writable save folder at start: temporary files that a killed save left behind are cleared, and a folder
// that takes no files is reported once, in the log and as a notice the game shows the player.
#pragma once

#include <filesystem>
#include <string>

namespace engine::SaveFolder {

// Run once when the save folder is bound (Prefs::Open does it): creates the folder, removes the temporary
// files of interrupted saves (".NAME.tmp.PID.N" of a process that no longer runs; see Files::WriteAtomic),
// and tries to write a file there. An unwritable folder logs one error line; the game keeps playing with its
// progress in memory. Returns whether the folder takes files.
bool Prepare(const std::filesystem::path& folder);

// True when the last prepared folder takes files (also before any Prepare).
bool Writable();

// True when `file` lies in the folder that the last Prepare reported as not writable. A failed write there is
// a warning, not another error: the player has been told once.
bool KnownUnwritable(const std::filesystem::path& file);

// The notice for the player when the save folder is not writable, handed out once: the first call after a
// failed Prepare returns it ("Your progress cannot be saved: ..."), every later call "" (also when the folder
// is fine). The game shows it through its on-screen messages once a screen is up.
std::string TakePlayerNotice();

}  // namespace engine::SaveFolder
