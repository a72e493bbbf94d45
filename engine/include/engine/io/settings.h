// The settings: the packaged file (settings.json, read-only) with typed values by dotted path such as
// "ads.first.appId" or "window.width", each falling back to the caller's default, and over it the player's
// own choices (volume, inverted look, HUD scale, ...), kept in the save folder's settings store.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Paths are keys joined by dots; a number picks an array element ("ads.first.rewarded.0"). A missing key
// returns the default silently (callers pass the documented default); a key holding another type logs one
// warning naming the key and the expected type (once per key) and returns the default. `//` comments are
// allowed in the file.
class Settings {
public:
    // Replaces the loaded settings with the file's. A missing, unreadable or malformed file (or one that is
    // not a JSON object) logs one error line, leaves the settings empty and returns false.
    static bool Load(const std::filesystem::path& file);
    // As Load, from text (tests, tools).
    static bool LoadFromString(std::string_view json);
    // Empty settings: every getter gives its default.
    static void Reset();

    static bool Has(const std::string& path);
    static bool GetBool(const std::string& path, bool defaultValue);
    // An integer, or a real number with no fraction, within the int range.
    static int GetInt(const std::string& path, int defaultValue);
    static float GetFloat(const std::string& path, float defaultValue);  // any number
    static std::string GetString(const std::string& path, const std::string& defaultValue);
    // Arrays whose every element has the type; anything else is the wrong type.
    static std::vector<std::string> GetStringList(const std::string& path,
                                                  std::vector<std::string> defaultValue);
    static std::vector<float> GetFloatList(const std::string& path, std::vector<float> defaultValue);
    // The JSON text of the value at the path (normally an object, such as "tuning"), "" when missing; an
    // empty path gives the whole document.
    static std::string GetJsonText(const std::string& path);

    // ---- the player's choices
    // Kept in the settings store (Prefs) under "Setting." + path, they win over the file for GetBool,
    // GetInt and GetFloat of that path; they reach the disk with the store's next save. A stored choice of
    // the wrong kind (a text where a number belongs) logs one warning and the file's value is used.
    static constexpr const char* kPlayerPrefix = "Setting.";
    static void SetPlayerBool(const std::string& path, bool value);
    static void SetPlayerFloat(const std::string& path, float value);
    static void SetPlayerInt(const std::string& path, int value);
    // Forgets the player's choice: the file's value (or the default) is back.
    static void ForgetPlayer(const std::string& path);
    static bool HasPlayer(const std::string& path);
    // Grows by one at every change of a player's choice, so a reader can notice a change cheaply.
    static int Revision();
};

}  // namespace engine
