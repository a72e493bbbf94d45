// Property-list values and their XML file format: PlistValue is the in-memory tree (dicts keep their key
// order), Plist reads and writes the standard XML text. The game's catalogue and progress files use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One node of a property list: a dict (string keys, insertion order kept), an array, or a scalar.
// Scalars are built by the implicit constructors (`PlistValue v = 5;`, `= "text"`, `= true`, `= 2.5`);
// dicts, arrays, dates and data by the Make* factories. Accessors never throw: a value of the wrong kind
// gives the default, a missing key or index gives nullptr.
class PlistValue {
public:
    // The order matches the alternatives of the internal storage.
    enum class Kind { Null, Dict, Array, String, Integer, Real, Bool, Date, Data };

    using Entry = std::pair<std::string, PlistValue>;  // one dict entry: key, value

    PlistValue() = default;  // Null: a dict entry made by operator[] and never assigned
    PlistValue(int32_t value) : v_(value) {}
    PlistValue(double value) : v_(value) {}
    PlistValue(bool value) : v_(value) {}
    PlistValue(std::string value) : v_(std::move(value)) {}
    PlistValue(std::string_view value) : v_(std::string(value)) {}
    PlistValue(const char* value) : v_(std::string(value)) {}  // keeps "text" from turning into a bool

    static PlistValue MakeDict();
    static PlistValue MakeArray();
    static PlistValue MakeDate(double secondsSince2001);  // seconds since 2001-01-01T00:00:00Z
    static PlistValue MakeData(std::vector<uint8_t> bytes);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isDict() const { return kind() == Kind::Dict; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isString() const { return kind() == Kind::String; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isData() const { return kind() == Kind::Data; }

    // Scalar reads; `def` when the value is of another kind. asReal also converts an integer.
    int32_t asInt(int32_t def = 0) const;
    double asReal(double def = 0.0) const;
    bool asBool(bool def = false) const;
    std::string asString(std::string_view def = {}) const;
    double asDate(double def = 0.0) const;       // seconds since 2001-01-01
    const std::vector<uint8_t>& asData() const;  // empty unless a data value

    // Dict. Lookups are exact, case-sensitive key matches. Pointers and references into a dict stay valid
    // until the dict gains or loses an entry.
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const PlistValue* find(std::string_view key) const;  // nullptr when missing or not a dict
    PlistValue* find(std::string_view key);
    // Appends a Null entry when the key is missing; a Null value becomes a dict first.
    PlistValue& operator[](std::string_view key);
    void set(std::string_view key, PlistValue value);  // replaces in place (position kept) or appends
    bool erase(std::string_view key);                  // false when there was no such key
    std::vector<std::string> keys() const;             // in order
    const std::vector<Entry>& entries() const;         // in order; empty unless a dict

    // Array. A Null value becomes an array on push_back.
    void push_back(PlistValue value);
    const PlistValue* at(size_t index) const;  // nullptr when out of range or not an array
    PlistValue* at(size_t index);
    const std::vector<PlistValue>& items() const;  // empty unless an array

    size_t size() const;  // entries of a dict, items of an array, 0 for anything else

    // Follows "a/b/c" through nested dicts; a segment that is a decimal number indexes an array.
    // An empty path is this value. nullptr when any step is missing.
    const PlistValue* findPath(std::string_view path) const;

    // Same kind and same contents. Dicts compare as sets of entries: key order does not matter here (compare
    // keys() for that). Integer 1 and real 1.0 differ.
    bool operator==(const PlistValue& other) const;

    static const char* KindName(Kind kind);  // "dict", "integer", ... for messages

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct DictStore {
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;  // key -> position
    };
    struct DateStore {
        double seconds = 0.0;
        bool operator==(const DateStore&) const = default;
    };
    DictStore* dict();
    const DictStore* dict() const;

    std::variant<std::monostate, DictStore, std::vector<PlistValue>, std::string, int32_t, double, bool,
                 DateStore, std::vector<uint8_t>>
        v_;
};

// Reading and writing the XML property-list format. Bad input is reported as one error line naming the file
// and gives nullopt / false; nothing here throws.
namespace Plist {

// What a property list may hold. The game's files are a few kilobytes and five levels deep; anything far
// beyond that is a damaged or hostile file, refused with one error line before it can exhaust the stack or
// take minutes to load.
inline constexpr size_t kMaxTextBytes = 4 * 1024 * 1024;  // bytes of XML text (4 MiB)
inline constexpr size_t kMaxDepth = 128;                  // nested elements, <plist> included

// Parses XML text. A duplicate key in a dict keeps its first value and logs one error naming the key;
// integers outside 32 bits are clamped with a warning. Text longer than kMaxTextBytes or nested deeper than
// kMaxDepth is refused (one error line, nullopt). `nameForErrors` is the file name used in messages.
std::optional<PlistValue> Parse(std::string_view xmlText, std::string_view nameForErrors);

// Reads and parses a file; a missing or unreadable file is one error line naming it.
std::optional<PlistValue> ReadFile(const std::filesystem::path& path);

// Standard XML text: declaration, DOCTYPE, <plist version="1.0">, dict key order kept. Null entries are left
// out (with a warning); a Null root is written as an empty dict.
std::string ToXml(const PlistValue& value);

// Writes ToXml(value) to a temporary file, flushes it and renames it over `path`. False (and one error
// line) when the file could not be written.
bool WriteFile(const std::filesystem::path& path, const PlistValue& value);

}  // namespace Plist

}  // namespace engine
