// The settings store: small values (integers, floats, strings) by string key, kept in memory and written to
// `<save folder>/prefs.json` on Save() or Close(). One store per process, used through static calls.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Reads never touch the disk; writes mark the store changed and reach the file at the next Save() or Close()
// (the main loop closes it at a normal quit). Until Open() the store lives in memory only and Save() does
// nothing, which is what tests and tools that never open a save folder get.
//
// File format: one JSON object, key -> integer, real number or string (key order irrelevant). A key of
// another type is left out with one error line and the others are kept; a file that is not such an object is
// one error line and an empty store. Either way a copy of the damaged file is kept as prefs.json.damaged
// before the next Save() replaces it.
class Prefs {
public:
    // Binds the store to `<saveFolder>/prefs.json` and loads it, replacing what the store held. A store
    // already bound elsewhere saves its changes first. A missing file is an empty store. The folder is
    // prepared first (SaveFolder::Prepare: stale temporary files cleared, an unwritable folder reported).
    static void Open(const std::filesystem::path& saveFolder);
    // Saves, then unbinds: later writes stay in memory. Values stay readable.
    static void Close();
    // Writes the store to its file (atomically) when something changed since the last write; does nothing
    // while unbound. A failed write is logged and retried by the next Save().
    static void Save();

    static bool IsOpen();
    static std::filesystem::path FilePath();  // the bound file, empty while unbound

    static bool HasKey(const std::string& key);
    // Each getter returns `defaultValue` when the key is missing or holds another type; GetFloat also
    // accepts an integer value.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Setters replace any value (of any type) under the key.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);  // a NaN or infinity is refused (logged)
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static std::vector<std::string> Keys();  // sorted
};

}  // namespace engine
