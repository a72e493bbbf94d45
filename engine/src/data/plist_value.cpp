// PlistValue: the property-list tree, with dicts that keep their key order and index their keys.
#include <charconv>

#include "engine/core/debug.h"
#include "engine/data/plist.h"

namespace engine {

// Holds a property-list tree in which each node keeps one alternative of the variant v_. A dict is
// a vector of entries in insertion order plus an index from key to position in that vector. The
// typed readers return the stored value or the caller's default, and only asReal converts. find
// and at give null on a wrong kind, so findPath can step down through them without checks of its
// own. operator[], set and push_back turn a null value into the container they need. Whatever adds
// or removes dict entries must keep index and entries in step, since find uses the stored position
// unchecked.
PlistValue PlistValue::MakeDict() {
    PlistValue v;
    v.v_.emplace<DictStore>();
    return v;
}

PlistValue PlistValue::MakeArray() {
    PlistValue v;
    v.v_.emplace<std::vector<PlistValue>>();
    return v;
}

PlistValue PlistValue::MakeDate(double secondsSince2001) {
    PlistValue v;
    v.v_.emplace<DateStore>(DateStore{secondsSince2001});
    return v;
}

PlistValue PlistValue::MakeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.v_.emplace<std::vector<uint8_t>>(std::move(bytes));
    return v;
}

// Matches the stored type exactly: a real 3.0, a bool or the string "3" all give def.
int32_t PlistValue::asInt(int32_t def) const {
    auto* i = std::get_if<int32_t>(&v_);
    return i ? *i : def;
}

// An integer is accepted as well, so a whole number stored as 2 reads as 2.0. Every int32_t fits a
// double exactly.
double PlistValue::asReal(double def) const {
    if (auto* r = std::get_if<double>(&v_)) return *r;
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    return def;
}

bool PlistValue::asBool(bool def) const {
    auto* b = std::get_if<bool>(&v_);
    return b ? *b : def;
}

std::string PlistValue::asString(std::string_view def) const {
    auto* s = std::get_if<std::string>(&v_);
    return s ? *s : std::string(def);
}

double PlistValue::asDate(double def) const {
    auto* d = std::get_if<DateStore>(&v_);
    return d ? d->seconds : def;
}

// Returns a reference, so the fallback has to be a static object that outlives the call.
const std::vector<uint8_t>& PlistValue::asData() const {
    static const std::vector<uint8_t> kEmpty;
    auto* d = std::get_if<std::vector<uint8_t>>(&v_);
    return d ? *d : kEmpty;
}

PlistValue::DictStore* PlistValue::dict() { return std::get_if<DictStore>(&v_); }
const PlistValue::DictStore* PlistValue::dict() const { return std::get_if<DictStore>(&v_); }

// The pointer leads into the entries vector, so adding or erasing a key in this dict can leave it
// dangling.
const PlistValue* PlistValue::find(std::string_view key) const {
    const DictStore* d = dict();
    if (!d) return nullptr;
    auto it = d->index.find(key);
    return it == d->index.end() ? nullptr : &d->entries[it->second].second;
}

// Shares the const lookup; casting const away is valid because this object was reached as
// non-const.
PlistValue* PlistValue::find(std::string_view key) {
    return const_cast<PlistValue*>(std::as_const(*this).find(key));
}

// A missing key is inserted with a null value, so even reading through this operator grows the
// dict. Use find to look without adding. The reference lasts only until the dict next gains or
// loses an entry.
PlistValue& PlistValue::operator[](std::string_view key) {
    if (isNull()) v_.emplace<DictStore>();
    DictStore* d = dict();
    if (!d) {
        // Indexing a scalar or an array by key is a mistake in the caller; hand back a scratch value so the
        // write goes nowhere instead of corrupting this one.
        Debug::LogError("PlistValue: operator[](\"{}\") on a {} value; only a dict or a null value has keys",
                        key, KindName(kind()));
        static thread_local PlistValue scratch;
        // Cleared on each use, so a value written by an earlier bad call does not show up here.
        scratch = PlistValue();
        return scratch;
    }
    auto it = d->index.find(key);
    if (it != d->index.end()) return d->entries[it->second].second;
    // The index entry comes before the append because it needs the old size as the new position:
    // with two entries present, the new key gets 2.
    d->index.emplace(std::string(key), d->entries.size());
    d->entries.emplace_back(std::string(key), PlistValue());
    return d->entries.back().second;
}

void PlistValue::set(std::string_view key, PlistValue value) {
    if (isNull()) v_.emplace<DictStore>();
    // Checked here although operator[] checks too, so the log names set and the value is not moved
    // into the scratch object.
    if (!isDict()) {
        Debug::LogError("PlistValue: set(\"{}\") on a {} value; only a dict or a null value has keys", key,
                        KindName(kind()));
        return;
    }
    (*this)[key] = std::move(value);
}

bool PlistValue::erase(std::string_view key) {
    DictStore* d = dict();
    if (!d) return false;
    auto it = d->index.find(key);
    if (it == d->index.end()) return false;
    size_t pos = it->second;
    d->index.erase(it);
    d->entries.erase(d->entries.begin() + std::ptrdiff_t(pos));
    // Removing an entry moves all later ones down by one, so their positions are rewritten.
    // Erasing "a" from a, b, c changes b from 1 to 0 and c from 2 to 1.
    for (size_t i = pos; i < d->entries.size(); ++i) d->index.find(d->entries[i].first)->second = i;
    return true;
}

// Makes copies, so a caller can erase or add keys while walking the list, which the reference from
// entries() does not allow.
std::vector<std::string> PlistValue::keys() const {
    std::vector<std::string> out;
    for (auto& e : entries()) out.push_back(e.first);
    return out;
}

const std::vector<PlistValue::Entry>& PlistValue::entries() const {
    static const std::vector<Entry> kEmpty;
    const DictStore* d = dict();
    return d ? d->entries : kEmpty;
}

void PlistValue::push_back(PlistValue value) {
    if (isNull()) v_.emplace<std::vector<PlistValue>>();
    auto* a = std::get_if<std::vector<PlistValue>>(&v_);
    if (!a) {
        Debug::LogError("PlistValue: push_back on a {} value; only an array or a null value takes items",
                        KindName(kind()));
        return;
    }
    a->push_back(std::move(value));
}

// Null for an index past the end as well as for a value that is not an array.
const PlistValue* PlistValue::at(size_t index) const {
    auto* a = std::get_if<std::vector<PlistValue>>(&v_);
    return a && index < a->size() ? &(*a)[index] : nullptr;
}

PlistValue* PlistValue::at(size_t index) { return const_cast<PlistValue*>(std::as_const(*this).at(index)); }

const std::vector<PlistValue>& PlistValue::items() const {
    static const std::vector<PlistValue> kEmpty;
    auto* a = std::get_if<std::vector<PlistValue>>(&v_);
    return a ? *a : kEmpty;
}

size_t PlistValue::size() const {
    if (const DictStore* d = dict()) return d->entries.size();
    if (auto* a = std::get_if<std::vector<PlistValue>>(&v_)) return a->size();
    return 0;
}

// Walks one segment per round: "cars/1/name" takes key "cars", then item 1 if that is an array,
// then key "name". An empty path gives this value itself, and the first step that fails ends the
// walk with null.
const PlistValue* PlistValue::findPath(std::string_view path) const {
    const PlistValue* node = this;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        // Without a further slash the rest becomes empty and the loop ends after this segment. A
        // trailing slash does the same, so "a/" finds what "a" finds.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (node->isArray()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
            // The whole segment has to be a number: "1x" stops before its end, and "-1" fails
            // because size_t takes no sign.
            bool whole = ec == std::errc() && end == segment.data() + segment.size() && !segment.empty();
            node = whole ? node->at(index) : nullptr;
        } else {
            node = node->find(segment);
        }
    }
    return node;
}

bool PlistValue::operator==(const PlistValue& other) const {
    // Kinds must match first, so integer 1 differs from real 1.0. The std::get calls below would
    // throw on a mismatch.
    if (kind() != other.kind()) return false;
    if (const DictStore* d = dict()) {
        if (d->entries.size() != other.size()) return false;
        // Key order does not count. Keys are unique within a dict, so equal sizes plus every key
        // found on the other side mean the same set of keys.
        for (auto& [key, value] : d->entries) {
            const PlistValue* theirs = other.find(key);
            if (!theirs || !(value == *theirs)) return false;
        }
        return true;
    }
    switch (kind()) {
        case Kind::Null:
            return true;
        case Kind::Dict:
            break;  // handled above
        case Kind::Array:
            return items() == other.items();
        case Kind::String:
            return std::get<std::string>(v_) == std::get<std::string>(other.v_);
        case Kind::Integer:
            return std::get<int32_t>(v_) == std::get<int32_t>(other.v_);
        case Kind::Real:
            return std::get<double>(v_) == std::get<double>(other.v_);
        case Kind::Bool:
            return std::get<bool>(v_) == std::get<bool>(other.v_);
        case Kind::Date:
            return std::get<DateStore>(v_) == std::get<DateStore>(other.v_);
        case Kind::Data:
            return asData() == other.asData();
    }
    return false;
}

const char* PlistValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Dict:
            return "dict";
        case Kind::Array:
            return "array";
        case Kind::String:
            return "string";
        case Kind::Integer:
            return "integer";
        case Kind::Real:
            return "real";
        case Kind::Bool:
            return "bool";
        case Kind::Date:
            return "date";
        case Kind::Data:
            return "data";
    }
    return "?";
}

}  // namespace engine
