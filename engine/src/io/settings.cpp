// The loaded settings document and its typed, dotted-path getters with once-per-key type warnings; the
// player's choices over it, from the settings store.
#include "engine/io/settings.h"

#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "engine/io/json_limits.h"
#include "engine/io/prefs.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// settings.json is a few levels deep; far deeper is a damaged file, refused before anything walks or prints
// it.
constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

// Holds one parsed JSON document behind a mutex and answers typed lookups by dotted path. Loading
// replaces the whole document, and a failed load leaves an empty object, so getters then fall back
// to their defaults. The typed getters go through Get, which finds the node, converts it and
// returns the caller's default when it is absent or has the wrong type. Only a wrong type is
// logged, and the record of reported paths starts afresh with each load or Reset.
struct SettingsState {
    std::mutex mutex;
    Json root = Json::object();
    std::set<std::string> warned;  // keys already reported as having the wrong type
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// The value at a dotted path, or nullptr. `blocked`, when given, receives the length of the leading part of
// the path that names a section of the wrong type, so nothing below it can be found: a top-level entry that
// is not an object ("accessibility" in "accessibility.invertY" when accessibility is a list), or a list asked
// for a named key ("ads.first" holding a list); 0 otherwise. Expects the mutex held.
const Json* Find(const Json& root, const std::string& path, size_t* blocked = nullptr) {
    if (blocked) *blocked = 0;
    const Json* node = &root;
    if (path.empty()) return node;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos) dot = path.size();
        std::string_view part(path.data() + start, dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (ec != std::errc() || end != part.data() + part.size()) {
                if (blocked && start > 0) *blocked = start - 1;  // a name where a list has only numbers
                return nullptr;
            }
            if (index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            // A section of the file (a top-level entry) that is not an object. A path through a plain value
            // deeper down ("window.width.deeper") is only a longer path than the file has, and stays silent.
            if (blocked && start > 0 && path.find('.') == start - 1) *blocked = start - 1;
            return nullptr;
        }
        start = dot + 1;
    }
    return node;
}

// "an array", "a string": the JSON type name with its article, for log lines.
std::string TypeWithArticle(const Json& j) {
    std::string name = j.type_name();
    return (name == "array" || name == "object" ? "an " : "a ") + name;
}

// Reports a wrong type once per key. Expects the mutex held.
void WarnType(SettingsState& s, const std::string& path, const char* expected, const Json& found) {
    // The getters share this set, so a path reported by one of them is not reported again by
    // another that expects a different type.
    if (!s.warned.insert(path).second) return;
    Debug::LogWarning("Settings: '{}' should be {} but is {}; using the default", path, expected,
                      TypeWithArticle(found));
}

// Accepts a number written as a float if it is whole and in range: 3.0 gives 3, while 3.5 and
// 3000000000 give nothing.
std::optional<int> AsInt(const Json& j) {
    // Tested first because is_number_integer is also true for unsigned values, and a very large
    // one would turn negative when read as int64.
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // The range is checked before the cast, because converting a double that does not fit into
        // an int is undefined.
        if (std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX)
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// Loads `text` as the settings document, naming `source` in the error line. Expects the mutex held.
bool LoadText(SettingsState& s, std::string_view text, const std::string& source) {
    s.root = Json::object();
    s.warned.clear();
    LimitedJson parsed = ParseJsonLimited(text, kMaxDepth, /*allowComments=*/true);
    if (parsed.value.is_discarded()) {
        Debug::LogError("Settings: {} is malformed ({}); using defaults", source, parsed.error);
        return false;
    }
    if (parsed.tooDeep) {
        Debug::LogError("Settings: {} nests deeper than {} levels; using defaults", source, kMaxDepth);
        return false;
    }
    if (!parsed.value.is_object()) {
        Debug::LogError("Settings: {} is {}, expected an object; using defaults", source,
                        TypeWithArticle(parsed.value));
        return false;
    }
    s.root = std::move(parsed.value);
    return true;
}

// Shared shape of the getters: lock, find, convert or warn.
template <class T, class Convert>
T Get(const std::string& path, T defaultValue, const char* expected, Convert convert) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    size_t blocked = 0;
    const Json* j = Find(s.root, path, &blocked);
    if (!j) {
        // A section of the wrong type ("accessibility": [...]) would otherwise hide all its keys silently.
        if (blocked > 0) {
            const std::string section = path.substr(0, blocked);
            if (s.warned.insert(section).second)
                Debug::LogWarning("Settings: '{}' should be an object but is {}; its keys use their defaults",
                                  section, TypeWithArticle(*Find(s.root, section)));
        }
        return defaultValue;
    }
    std::optional<T> value = convert(*j);
    if (!value) {
        WarnType(s, path, expected, *j);
        return defaultValue;
    }
    return std::move(*value);
}

std::atomic<int> g_revision{0};

std::string PlayerKey(const std::string& path) { return std::string(Settings::kPlayerPrefix) + path; }

// The player's choice for `path` as a number; nullopt when there is none, or (with one warning) when the
// store holds something else under its key.
std::optional<float> PlayerNumber(const std::string& path) {
    const std::string key = PlayerKey(path);
    if (!Prefs::HasKey(key)) return std::nullopt;
    const float value = Prefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(value)) {
        SettingsState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.warned.insert(key).second)
            Debug::LogWarning("Settings: the player's choice \"{}\" is not a number; using the file's value",
                              key);
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    Files::ReadResult text = Files::Read(file, kMaxFileBytes);
    if (!text.bytes) {
        s.root = Json::object();
        s.warned.clear();
        Debug::LogError("Settings: cannot read {} ({}); using defaults", file.string(), text.problem);
        return false;
    }
    return LoadText(s, *text.bytes, file.string());
}

bool Settings::LoadFromString(std::string_view json) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    return LoadText(s, json, "settings text");
}

void Settings::Reset() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = Json::object();
    s.warned.clear();
}

// True for a value of any type, including null, so a typed getter may still return its default for
// the same path.
bool Settings::Has(const std::string& path) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    return Find(s.root, path) != nullptr;
}

bool Settings::GetBool(const std::string& path, bool defaultValue) {
    if (std::optional<float> choice = PlayerNumber(path)) return *choice != 0.0f;
    return Get<bool>(path, defaultValue, "a boolean", [](const Json& j) {
        return j.is_boolean() ? std::optional(j.get<bool>()) : std::nullopt;
    });
}

int Settings::GetInt(const std::string& path, int defaultValue) {
    if (std::optional<float> choice = PlayerNumber(path)) return static_cast<int>(std::lround(*choice));
    return Get<int>(path, defaultValue, "an integer", AsInt);
}

float Settings::GetFloat(const std::string& path, float defaultValue) {
    if (std::optional<float> choice = PlayerNumber(path)) return *choice;
    return Get<float>(path, defaultValue, "a number", [](const Json& j) {
        return j.is_number() ? std::optional(static_cast<float>(j.get<double>())) : std::nullopt;
    });
}

std::string Settings::GetString(const std::string& path, const std::string& defaultValue) {
    return Get<std::string>(path, defaultValue, "a string", [](const Json& j) {
        return j.is_string() ? std::optional(j.get<std::string>()) : std::nullopt;
    });
}

// The list is taken whole or not at all: ["a", 1] gives the default. An empty array is a valid
// value and gives an empty list, not the default.
std::vector<std::string> Settings::GetStringList(const std::string& path,
                                                 std::vector<std::string> defaultValue) {
    return Get<std::vector<std::string>>(path, std::move(defaultValue), "a list of strings",
                                         [](const Json& j) -> std::optional<std::vector<std::string>> {
                                             if (!j.is_array()) return std::nullopt;
                                             std::vector<std::string> out;
                                             for (const Json& e : j) {
                                                 if (!e.is_string()) return std::nullopt;
                                                 out.push_back(e.get<std::string>());
                                             }
                                             return out;
                                         });
}

// Integers and floats may be mixed, so [1, 2.5] gives 1.0f and 2.5f, but one element that is not a
// number rejects the list.
std::vector<float> Settings::GetFloatList(const std::string& path, std::vector<float> defaultValue) {
    return Get<std::vector<float>>(path, std::move(defaultValue), "a list of numbers",
                                   [](const Json& j) -> std::optional<std::vector<float>> {
                                       if (!j.is_array()) return std::nullopt;
                                       std::vector<float> out;
                                       for (const Json& e : j) {
                                           if (!e.is_number()) return std::nullopt;
                                           out.push_back(static_cast<float>(e.get<double>()));
                                       }
                                       return out;
                                   });
}

std::string Settings::GetJsonText(const std::string& path) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    const Json* j = Find(s.root, path);
    // The text is compact, on one line, and a string value keeps its JSON quotes. Invalid UTF-8 is
    // replaced, since dump would otherwise throw on it.
    return j ? j->dump(-1, ' ', false, Json::error_handler_t::replace) : "";
}

void Settings::SetPlayerBool(const std::string& path, bool value) { SetPlayerInt(path, value ? 1 : 0); }

void Settings::SetPlayerFloat(const std::string& path, float value) {
    Prefs::SetFloat(PlayerKey(path), value);
    ++g_revision;
}

void Settings::SetPlayerInt(const std::string& path, int value) {
    Prefs::SetInt(PlayerKey(path), value);
    ++g_revision;
}

void Settings::ForgetPlayer(const std::string& path) {
    Prefs::DeleteKey(PlayerKey(path));
    ++g_revision;
}

bool Settings::HasPlayer(const std::string& path) { return Prefs::HasKey(PlayerKey(path)); }

int Settings::Revision() { return g_revision.load(); }

}  // namespace engine
