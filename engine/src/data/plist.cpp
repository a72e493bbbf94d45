// Plist: XML property-list text and files <-> PlistValue, through libplist. The text is first checked by
// CheckPlistText, which also makes duplicate keys keep their first value.
#include "engine/data/plist.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "plist_text_check.h"

namespace engine {
namespace {

// Converts between XML property-list text and PlistValue trees by way of libplist's node tree,
// which an owning handle frees. Parse refuses binary or oversized input, runs the structural
// check, gives libplist the original or the cleaned text and lets Reader copy the nodes into
// values; ToXml goes the other way through Writer. Both walkers carry a key path such as a/0/b,
// which each level extends and then cuts back, for use in messages. ReadFile and WriteFile add
// file access on top.
struct NodeFree {
    void operator()(void* node) const { plist_free(node); }
};
using NodeHandle = std::unique_ptr<void, NodeFree>;

// Reads libplist's tree into ours. `path` is the key path of `node`, for messages.
class Reader {
public:
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    // Recurses through dicts and arrays and copies everything it reads, so the result does not
    // depend on the libplist tree afterwards.
    PlistValue Read(plist_t node, std::string& path) {
        switch (plist_get_node_type(node)) {
            case PLIST_DICT:
                return ReadDict(node, path);
            case PLIST_ARRAY:
                return ReadArray(node, path);
            case PLIST_STRING:
            case PLIST_KEY: {
                uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                // The pointer belongs to the node, so the text is copied, by length and not up to
                // the first zero byte.
                return PlistValue(std::string(text ? text : "", text ? size_t(length) : 0));
            }
            case PLIST_UINT: {
                uint64_t raw = 0;
                plist_get_uint_val(node, &raw);
                return Integer(raw, path);
            }
            case PLIST_UID: {
                // A UID turns into a plain integer, and Writer would write it back as one.
                uint64_t raw = 0;
                plist_get_uid_val(node, &raw);
                return Integer(raw, path);
            }
            case PLIST_REAL: {
                double r = 0;
                plist_get_real_val(node, &r);
                return PlistValue(r);
            }
            case PLIST_BOOLEAN: {
                uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return PlistValue(b != 0);
            }
            case PLIST_DATE: {
                int32_t sec = 0, usec = 0;
                plist_get_date_val(node, &sec, &usec);
                // Seconds and microseconds are joined into one number: 10 s and 500000 us give
                // 10.5.
                return PlistValue::MakeDate(double(sec) + double(usec) / 1e6);
            }
            case PLIST_DATA: {
                uint64_t length = 0;
                auto* bytes = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &length));
                return PlistValue::MakeData(bytes ? std::vector<uint8_t>(bytes, bytes + length)
                                                  : std::vector<uint8_t>{});
            }
            case PLIST_NONE:
                break;
        }
        // Reached for a node without a type; the result is a null value.
        return PlistValue();
    }

private:
    PlistValue ReadDict(plist_t node, std::string& path) {
        PlistValue out = PlistValue::MakeDict();
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t child = nullptr;
            // libplist allocates the key for each item, so it has to be freed on each pass. A null
            // child marks the end of the dict.
            plist_dict_next_item(node, it, &key, &child);
            if (!child) {
                std::free(key);
                break;
            }
            // The path is one shared buffer: with path a and key b it grows to a/b for the child
            // and is cut back to length 1 afterwards, ready for the next sibling.
            size_t mark = path.size();
            if (!path.empty()) path += '/';
            path += key ? key : "";
            out.set(key ? key : "", Read(child, path));
            path.resize(mark);
            std::free(key);
        }
        // The iterator was allocated by libplist but is plain malloc memory owned by the caller.
        std::free(it);
        return out;
    }

    PlistValue ReadArray(plist_t node, std::string& path) {
        PlistValue out = PlistValue::MakeArray();
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        for (size_t index = 0;; ++index) {
            plist_t child = nullptr;
            plist_array_next_item(node, it, &child);
            if (!child) break;
            size_t mark = path.size();
            // Array items appear in the path by position, so the first item of items is items/0.
            path += (path.empty() ? "" : "/") + std::to_string(index);
            out.push_back(Read(child, path));
            path.resize(mark);
        }
        std::free(it);
        return out;
    }

    // libplist keeps every integer as 64 unsigned bits; a negative number comes back as its two's
    // complement. (Unsigned values above 2^63 therefore read as negative: they are out of range anyway.)
    PlistValue Integer(uint64_t raw, const std::string& path) {
        // All 64 bits set reads as -1 here.
        int64_t value = static_cast<int64_t>(raw);
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        if (value < lo || value > hi) {
            int64_t clamped = value < lo ? lo : hi;
            Debug::LogWarning("{}: integer {} at '{}' does not fit in 32 bits; using {}", fileName_, value,
                              path, clamped);
            // The read goes on with the nearest limit: 3000000000 becomes 2147483647.
            value = clamped;
        }
        return PlistValue(static_cast<int32_t>(value));
    }

    // A view, so the name passed to the constructor must outlive the Reader.
    std::string_view fileName_;
};

// Builds libplist's tree from ours. Null values cannot be written: they are left out with a warning.
class Writer {
public:
    // The caller owns the returned node and must attach it to a container or free it. A null value
    // yields no node; Child filters those out below the root, and ToXml replaces a null root
    // beforehand.
    plist_t Write(const PlistValue& value, std::string& path) {
        switch (value.kind()) {
            case PlistValue::Kind::Null:
                break;
            case PlistValue::Kind::Dict: {
                plist_t dict = plist_new_dict();
                for (auto& [key, child] : value.entries()) {
                    size_t mark = path.size();
                    path += (path.empty() ? "" : "/") + key;
                    // The dict takes ownership of the node, so it is not freed here.
                    if (plist_t node = Child(child, path)) plist_dict_set_item(dict, key.c_str(), node);
                    path.resize(mark);
                }
                return dict;
            }
            case PlistValue::Kind::Array: {
                plist_t array = plist_new_array();
                for (size_t i = 0; i < value.items().size(); ++i) {
                    size_t mark = path.size();
                    path += (path.empty() ? "" : "/") + std::to_string(i);
                    // Leaving out a null moves later items forward: 1, null, 3 is written as 1, 3.
                    // The path still shows the index in the source array.
                    if (plist_t node = Child(value.items()[i], path)) plist_array_append_item(array, node);
                    path.resize(mark);
                }
                return array;
            }
            case PlistValue::Kind::String:
                return plist_new_string(value.asString().c_str());
            // A negative number goes in as its two's complement; libplist writes it back with its sign.
            case PlistValue::Kind::Integer:
                return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(value.asInt())));
            case PlistValue::Kind::Real:
                return plist_new_real(value.asReal());
            case PlistValue::Kind::Bool:
                return plist_new_bool(value.asBool() ? 1 : 0);
            case PlistValue::Kind::Date:
                return Date(value.asDate());
            case PlistValue::Kind::Data: {
                auto& bytes = value.asData();
                return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
        }
        return nullptr;
    }

private:
    plist_t Child(const PlistValue& child, std::string& path) {
        if (child.isNull()) {
            Debug::LogWarning("Plist: '{}' holds no value and is left out of the written file", path);
            return nullptr;
        }
        return Write(child, path);
    }

    // libplist stores dates as whole seconds plus microseconds in 32 bits (1933..2069).
    static plist_t Date(double seconds) {
        // NaN and infinity have no integer form, so they are written as second 0.
        if (!std::isfinite(seconds)) seconds = 0;
        // Rounding down instead of towards zero keeps the fraction non-negative: -1.25 becomes
        // second -2 plus 750000 microseconds.
        double whole = std::floor(seconds);
        constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // Must come before the cast below, since converting an out-of-range double to int32_t is
        // undefined.
        whole = std::min(std::max(whole, lo), hi);
        auto usec = static_cast<int32_t>(std::lround((seconds - whole) * 1e6));
        // When the clamp has moved the whole seconds, the difference is no longer a fraction of a
        // second and is dropped.
        if (usec < 0 || usec >= 1000000) usec = 0;
        return plist_new_date(static_cast<int32_t>(whole), usec);
    }
};

}  // namespace

namespace Plist {

std::optional<PlistValue> Parse(std::string_view xmlText, std::string_view nameForErrors) {
    if (xmlText.starts_with("\xEF\xBB\xBF")) xmlText.remove_prefix(3);  // a byte-order mark libplist refuses
    if (xmlText.starts_with("bplist")) {
        Debug::LogError("{}: binary property list; only the XML form is read", nameForErrors);
        return std::nullopt;
    }
    if (xmlText.size() > kMaxTextBytes) {
        Debug::LogError("{}: {} bytes is too large; a property list may have at most {} bytes", nameForErrors,
                        xmlText.size(), kMaxTextBytes);
        return std::nullopt;
    }
    PlistTextCheck check = CheckPlistText(xmlText, kMaxDepth);
    if (check.tooDeep) {
        Debug::LogError("{}: {}; a property list may nest at most {} levels", nameForErrors, check.failure,
                        kMaxDepth);
        return std::nullopt;
    }
    if (!check.wellFormed) {
        Debug::LogError("{}: malformed XML, {}", nameForErrors, check.failure);
        return std::nullopt;
    }
    std::string_view text = check.cleanedText.empty() ? xmlText : std::string_view(check.cleanedText);
    plist_t rootNode = nullptr;
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &rootNode);
    NodeHandle root(rootNode);
    if (!root) {
        Debug::LogError(
            "{}: well-formed XML but not a property list (root <{}>; unknown element, value "
            "without a key or more than one root value)",
            nameForErrors, check.rootName);
        return std::nullopt;
    }
    for (auto& line : check.duplicateKeys)
        Debug::LogError("{}: {}; the first value is kept", nameForErrors, line);
    for (auto& line : check.badValues) Debug::LogError("{}: {}", nameForErrors, line);
    std::string path;
    return Reader(nameForErrors).Read(root.get(), path);
}

std::optional<PlistValue> ReadFile(const std::filesystem::path& path) {
    Files::ReadResult file = Files::Read(path, kMaxTextBytes);
    if (!file.bytes) {
        if (file.missing)
            Debug::LogError("{}: file not found", path.string());
        else
            Debug::LogError("{} {}", path.string(), file.problem);
        return std::nullopt;
    }
    return Parse(*file.bytes, path.string());
}

std::string ToXml(const PlistValue& value) {
    PlistValue emptyDict;
    const PlistValue* root = &value;
    // Writer returns no node for a null root, so an empty dict stands in for it. It is declared
    // outside this block because root points to it until the write.
    if (value.isNull()) {
        Debug::LogWarning("Plist: writing a null value as an empty dict");
        emptyDict = PlistValue::MakeDict();
        root = &emptyDict;
    }
    std::string path;
    NodeHandle node(Writer().Write(*root, path));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    // Copied before libplist's buffer is freed; if the conversion gave no buffer, the result is an
    // empty string.
    std::string out(xml ? xml : "", xml ? length : 0);
    plist_to_xml_free(xml);
    return out;
}

bool WriteFile(const std::filesystem::path& path, const PlistValue& value) {
    // The whole XML text is built in memory before the file call starts.
    return Files::WriteAtomic(path, ToXml(value));
}

}  // namespace Plist
}  // namespace engine
