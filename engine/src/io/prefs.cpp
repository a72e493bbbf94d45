// The settings store: an in-memory map of keys to int, float or string, loaded from and saved to prefs.json.
#include "engine/io/prefs.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "engine/io/save_folder.h"
#include "engine/io/json_limits.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

// The settings store holds flat values; nesting beyond this is only ever a damaged or hostile file.
constexpr size_t kMaxDepth = 32;
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;  // the file is a few kilobytes

struct PrefsState {
    std::mutex mutex;
    std::map<std::string, Value> values;
    std::filesystem::path file;  // empty while unbound
    bool dirty = false;          // changed since the last load or write
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The double that prints as the float's shortest form, so 0.1f is stored as 0.1 and still reads back as 0.1f.
double FloatForJson(float f) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    double d = f;
    if (ec == std::errc()) std::from_chars(text, end, d);
    return d;
}

// "an array", "a string": the JSON type name with its article, for log lines.
std::string TypeWithArticle(const Json& j) {
    std::string name = j.type_name();
    return (name == "array" || name == "object" ? "an " : "a ") + name;
}

// The store's value for one JSON value, or nullopt with `why` naming what is wrong.
std::optional<Value> ValueFromJson(const Json& j, std::string& why) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned() ? j.get<std::uint64_t>() <= INT_MAX
                                   : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX)
            return Value(static_cast<int>(j.get<std::int64_t>()));
        why = "an integer outside the 32-bit range";
        return std::nullopt;
    }
    if (j.is_number_float()) {
        float f = static_cast<float>(j.get<double>());
        if (std::isfinite(f)) return Value(f);
        why = "a number outside the float range";
        return std::nullopt;
    }
    if (j.is_string()) return Value(j.get<std::string>());
    why = TypeWithArticle(j) + ", expected a number or a string";
    return std::nullopt;
}

// Reads `file` into `out`. A missing file is an empty store. Every key with a usable value is kept; each
// unusable one is left out with one error line naming it. A file that is not a JSON object at all gets one
// error line and an empty store. Returns false when the file was damaged in any way; then a copy of it is
// kept beside it (prefs.json.damaged) before anything can write over it.
bool LoadFile(const std::filesystem::path& file, std::map<std::string, Value>& out) {
    out.clear();
    Files::ReadResult read = Files::Read(file, kMaxFileBytes);
    if (read.missing) return true;
    const std::filesystem::path copy = file.string() + ".damaged";
    auto keepCopy = [&] {
        if (read.bytes && Files::WriteAtomic(copy, *read.bytes))
            return "; a copy is kept as " + copy.filename().string();
        return std::string();
    };
    auto damaged = [&](const std::string& why) {
        Debug::LogError("Prefs: {} is damaged ({}); starting with empty settings{}", file.string(), why,
                        keepCopy());
        out.clear();
        return false;
    };
    if (!read.bytes) return damaged(read.problem);
    LimitedJson parsed = ParseJsonLimited(*read.bytes, kMaxDepth, /*allowComments=*/false);
    const Json& root = parsed.value;
    if (root.is_discarded()) return damaged("not valid JSON");
    if (!root.is_object()) return damaged(TypeWithArticle(root) + ", expected an object");
    std::vector<std::string> dropped;  // one line per unusable key
    for (auto& [key, j] : root.items()) {
        std::string why;
        std::optional<Value> v = ValueFromJson(j, why);
        if (!v) {
            dropped.push_back(fmt::format("'{}' holds {}", key, why));
            continue;
        }
        out.emplace(key, std::move(*v));
    }
    if (dropped.empty()) return true;
    const std::string kept = keepCopy();
    for (const std::string& line : dropped)
        Debug::LogError("Prefs: {}: {}; that key is left out, the others are kept{}", file.string(), line,
                        kept);
    return false;
}

std::string ToJsonText(const std::map<std::string, Value>& values) {
    Json root = Json::object();
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            root[key] = *i;
        else if (auto* f = std::get_if<float>(&v))
            root[key] = FloatForJson(*f);
        else
            root[key] = std::get<std::string>(v);
    }
    // Bad UTF-8 in a string is replaced rather than thrown: a save must always be writable.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Both below expect the state's mutex held.
void SaveLocked(PrefsState& s) {
    if (s.file.empty() || !s.dirty) return;
    if (Files::WriteAtomic(s.file, ToJsonText(s.values))) s.dirty = false;
}

void SetLocked(PrefsState& s, const std::string& key, Value value) {
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;
    s.values[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& saveFolder) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
    // Binding the save folder is the start of a run: clear what killed saves left and check it takes files.
    SaveFolder::Prepare(saveFolder);
    s.file = saveFolder / "prefs.json";
    // A damaged file counts as changed, so the next Save() replaces it with the good keys (a copy of the
    // damaged one is kept beside it).
    s.dirty = !LoadFile(s.file, s.values);
}

void Prefs::Close() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
    s.file.clear();
}

void Prefs::Save() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
}

bool Prefs::IsOpen() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return !s.file.empty();
}

std::filesystem::path Prefs::FilePath() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.file;
}

bool Prefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* str = std::get_if<std::string>(&it->second)) return *str;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    SetLocked(s, key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {  // JSON has no infinity or NaN: the file could not be read back
        Debug::LogError("Prefs: SetFloat('{}') refused a value that is not a finite number", key);
        return;
    }
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    SetLocked(s, key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    SetLocked(s, key, value);
}

void Prefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.values.erase(key) != 0) s.dirty = true;
}

void Prefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

std::vector<std::string> Prefs::Keys() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> keys;
    keys.reserve(s.values.size());
    for (auto& [key, v] : s.values) keys.push_back(key);
    return keys;
}

}  // namespace engine
