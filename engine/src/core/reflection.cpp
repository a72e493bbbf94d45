// The reflection registry and the dynamic Value type.
#include "engine/core/reflection.h"

#include <cxxabi.h>

#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

// ---- Value ----------------------------------------------------------------------------------------------

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value Value::Bool(bool b) {
    Value v;
    v.kind_ = Kind::Bool;
    v.b_ = b;
    return v;
}
Value Value::Int(int64_t i) {
    Value v;
    v.kind_ = Kind::Int;
    v.i_ = i;
    return v;
}
Value Value::Float(double f) {
    Value v;
    v.kind_ = Kind::Float;
    v.f_ = f;
    return v;
}
Value Value::String(std::string s) {
    Value v;
    v.kind_ = Kind::String;
    v.s_ = std::move(s);
    return v;
}
// dims says how many of the four components count; printing and comparison ignore the rest.
Value Value::Vector(const Vector4& vec, int dims) {
    Value v;
    v.kind_ = Kind::Vector;
    v.v_ = vec;
    v.dims_ = dims;
    return v;
}
// type may be null, in which case the value prints as its number.
Value Value::Enum(const EnumInfo* type, int64_t value) {
    Value v;
    v.kind_ = Kind::Enum;
    v.enum_ = type;
    v.i_ = value;
    return v;
}
// A null or dead object gives a Null value. Otherwise the value shares the object's life token, so
// it can later notice that the object has died without touching its memory.
Value Value::FromObject(engine::Object* object) {
    Value v;
    if (!object || !object->alive()) return v;
    v.kind_ = Kind::Object;
    v.obj_ = object;
    v.objType_ = &object->GetType();
    v.life_ = object->life();
    return v;
}
// There is no life token here, so the value cannot tell when the object is gone; the caller must
// keep it alive for as long as the value is used.
Value Value::Plain(void* object, const TypeInfo* type) {
    Value v;
    if (!object) return v;
    v.kind_ = Kind::Object;
    v.obj_ = object;
    v.objType_ = type;
    return v;
}
// Carries the element count and not the elements, so conversion, printing and comparison work on
// that number.
Value Value::List(size_t count) {
    Value v;
    v.kind_ = Kind::List;
    v.count_ = count;
    return v;
}

bool Value::isNull() const {
    if (kind_ == Kind::Null) return true;
    // An object that died after the value was made counts as null as well.
    if (kind_ == Kind::Object) return object() == nullptr;
    return false;
}

bool Value::AsBool() const {
    switch (kind_) {
        case Kind::Bool: return b_;
        case Kind::Int:
        case Kind::Enum: return i_ != 0;
        case Kind::Float: return f_ != 0.0;
        // Just these two spellings are true; "True" or "2" gives false.
        case Kind::String: return s_ == "true" || s_ == "1";
        case Kind::Object: return object() != nullptr;
        case Kind::List: return count_ != 0;
        default: return false;
    }
}

int64_t Value::AsInt() const {
    switch (kind_) {
        case Kind::Bool: return b_ ? 1 : 0;
        case Kind::Int:
        case Kind::Enum: return i_;
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        case Kind::Float: return static_cast<int64_t>(f_);
        case Kind::List: return static_cast<int64_t>(count_);
        case Kind::String: {
            try {
                // stoll reads leading digits, so "12abc" gives 12. Text without a number, or one
                // too large, throws and ends as 0.
                return std::stoll(s_);
            } catch (...) {
                return 0;
            }
        }
        default: return 0;
    }
}

double Value::AsFloat() const {
    switch (kind_) {
        case Kind::Float: return f_;
        case Kind::String: {
            try {
                return std::stod(s_);
            } catch (...) {
                return 0.0;
            }
        }
        // Bool, Int, Enum and List share the integer conversion; kinds without a number come out
        // as 0.
        default: return static_cast<double>(AsInt());
    }
}

std::string Value::AsString() const { return kind_ == Kind::String ? s_ : ToString(); }

Vector4 Value::AsVector() const { return kind_ == Kind::Vector ? v_ : Vector4(0.0f); }

void* Value::object() const {
    if (kind_ != Kind::Object) return nullptr;
    // The token is tested before the pointer is handed out. Values from Plain have none and skip
    // the test.
    if (life_ && !life_->alive) return nullptr;
    return obj_;
}

engine::Object* Value::asObject() const {
    // The pointer is stored untyped, so the cast below is valid just for types marked as deriving
    // from Object; values made by Plain for other types give null here.
    if (!objType_ || !objType_->isObject) return nullptr;
    return static_cast<engine::Object*>(object());
}

namespace {
std::string FormatFloat(double f) {
    // Whole numbers print without a fraction, so 3.0 becomes "3". The limit of 1e15 keeps the cast
    // within int64_t and the digits exact.
    if (std::isfinite(f) && f == std::floor(f) && std::fabs(f) < 1e15) return fmt::format("{}", static_cast<int64_t>(f));
    return fmt::format("{}", f);
}
}  // namespace

std::string Value::ToString() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return b_ ? "true" : "false";
        case Kind::Int: return std::to_string(i_);
        case Kind::Float: return FormatFloat(f_);
        case Kind::String: return s_;
        case Kind::Vector: {
            std::string out = "(";
            for (int i = 0; i < dims_; ++i) out += (i ? ", " : "") + FormatFloat(v_[i]);
            return out + ")";
        }
        case Kind::Enum: {
            // A number without a name in the enum falls through and prints as digits.
            if (enum_)
                if (const std::string* n = enum_->NameOf(i_)) return *n;
            return std::to_string(i_);
        }
        case Kind::Object: {
            engine::Object* o = asObject();
            // Tests object() and not o, because o is also null for a live plain object, which
            // should reach the type name below.
            if (!object()) return "null";
            if (auto* g = dynamic_cast<GameObject*>(o)) return g->Path();
            if (auto* c = dynamic_cast<Component*>(o)) {
                return c->gameObject() ? c->gameObject()->Path() + ":" + c->GetType().name : c->GetType().name;
            }
            return objType_ ? objType_->name : "object";
        }
        case Kind::List: return fmt::format("[{} items]", count_);
    }
    return "?";
}

// The order of the tests matters: null first, then the mixed kinds with special rules, and last
// the plain comparison of equal kinds. Null equals null and nothing else, with a dead object
// counting as null.
bool Value::operator==(const Value& o) const {
    if (isNull() || o.isNull()) return isNull() && o.isNull();
    // Looks the text up in the enum instead of comparing printed forms, so "Type.Name" spellings
    // match too. An unknown name is unequal.
    if (kind_ == Kind::Enum && o.kind_ == Kind::String) {
        int64_t v = 0;
        return enum_ && enum_->ValueOf(o.s_, v) && v == i_;
    }
    if (o.kind_ == Kind::Enum && kind_ == Kind::String) return o == *this;
    // A bool matches a number when both truth and numeric value agree: true equals 1, but not 2,
    // although both are true. Against a string the printed text is compared, so true equals "true"
    // and not "1".
    if (kind_ == Kind::Bool || o.kind_ == Kind::Bool) {
        if ((kind_ == Kind::Bool || isNumber()) && (o.kind_ == Kind::Bool || o.isNumber()))
            return AsBool() == o.AsBool() && (kind_ == o.kind_ || AsFloat() == o.AsFloat());
        if (kind_ == Kind::String || o.kind_ == Kind::String) return AsString() == o.AsString();
        return false;
    }
    if (isNumber() && o.isNumber()) return AsFloat() == o.AsFloat();
    if (kind_ == Kind::List && o.isNumber()) return static_cast<double>(count_) == o.AsFloat();
    if (kind_ != o.kind_) {
        if (kind_ == Kind::String || o.kind_ == Kind::String) return AsString() == o.AsString();
        return false;
    }
    switch (kind_) {
        case Kind::String: return s_ == o.s_;
        case Kind::Vector: {
            int n = std::min(dims_, o.dims_);
            for (int i = 0; i < n; ++i)
                if (v_[i] != o.v_[i]) return false;
            // A shared prefix is not enough: (1, 2) and (1, 2, 0) differ.
            return dims_ == o.dims_;
        }
        case Kind::Object: return object() == o.object();
        case Kind::List: return count_ == o.count_;
        default: return false;
    }
}

// ---- TypeInfo, EnumInfo -------------------------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // Goes from the most derived type to its bases, so a derived field hides a base field of the
    // same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

// A negative argc accepts any number of arguments and returns the first operation of that name,
// derived types first.
const OpInfo* TypeInfo::FindOp(std::string_view n, int argc) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == n && (argc < 0 || o.argc == argc)) return &o;
    return nullptr;
}

// A type counts as its own kind. Comparing addresses is enough because the registry keeps one
// TypeInfo for each type key.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view n, int64_t& out) const {
    for (auto& [name, v] : values)
        if (name == n) {
            out = v;
            return true;
        }
    // "Type.Name" and "Type::Name" forms are accepted too.
    auto cut = n.find_last_of(".:");
    // Retries with the text after the last separator: "Color.Red" and "Color::Red" both become
    // "Red". Each retry is shorter, so the recursion ends, and out is left untouched when nothing
    // matches.
    if (cut != std::string_view::npos) return ValueOf(n.substr(cut + 1), out);
    return false;
}

// ---- Registry -------------------------------------------------------------------------------------------

namespace {
struct RegistryState {
    // Owns the descriptions. byName and the base links hold plain pointers, so entries must stay
    // for as long as those are in use.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // The transparent std::less<> lets FindType search with a string_view without building a
    // string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};
// Built on first use, so types can register during static initialisation in any order between
// source files.
RegistryState& Reg() {
    static RegistryState r;
    return r;
}
}  // namespace

// The first call for a key makes an empty description and later calls return the same one, so
// references to it stay valid.
TypeInfo& Registry::CreateType(std::type_index key) {
    auto& slot = Reg().byType[key];
    if (!slot) slot = std::make_unique<TypeInfo>();
    return *slot;
}

// The name must be set beforehand. If two types share a short name, emplace keeps the first and
// the second cannot be found by name.
void Registry::Publish(TypeInfo& type) { Reg().byName.emplace(type.name, &type); }

const TypeInfo* Registry::FindType(std::string_view name) {
    auto& m = Reg().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

// Sorted by name, since byName is an ordered map.
std::vector<const TypeInfo*> Registry::Types() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Reg().byName) out.push_back(t);
    return out;
}

// A field wins over an operation of the same name, and an operation without arguments can be read
// like a field. An empty optional means no live object or no such member, which differs from a
// member whose value is Null.
std::optional<Value> Registry::Get(const Value& object, std::string_view member) {
    void* p = object.object();
    const TypeInfo* type = object.objectType();
    if (!p || !type) return std::nullopt;
    if (const FieldInfo* f = type->FindField(member)) return f->get(p);
    if (const OpInfo* op = type->FindOp(member, 0)) return op->call(p, nullptr);
    return std::nullopt;
}

bool Registry::Set(const Value& object, std::string_view member, const Value& value) {
    void* p = object.object();
    const TypeInfo* type = object.objectType();
    if (!p || !type) return false;
    const FieldInfo* f = type->FindField(member);
    // A field without a setter is read-only and is refused.
    if (!f || !f->set) return false;
    return f->set(p, value);
}

std::optional<Value> Registry::Call(const Value& object, std::string_view op, const std::vector<Value>& args) {
    void* p = object.object();
    const TypeInfo* type = object.objectType();
    if (!p || !type) return std::nullopt;
    // The argument count must match exactly; unlike SendMessageValues, there is no second try
    // without arguments.
    const OpInfo* o = type->FindOp(op, static_cast<int>(args.size()));
    if (!o) return std::nullopt;
    return o->call(p, args.data());
}

std::string ShortTypeName(std::string_view q) {
    // Strip namespaces but keep template arguments intact.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        char c = q[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // Separators inside angle brackets are skipped, so "engine::List<engine::Item>" becomes
        // "List<engine::Item>", with start moving to 8 and staying there.
        if (depth == 0 && c == ':' && i + 1 < q.size() && q[i + 1] == ':') start = i + 2;
    }
    return std::string(q.substr(start));
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The returned buffer comes from malloc, so it must be released with free once copied. On
    // failure the mangled name is used, and freeing a null pointer does nothing.
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : type.name();
    std::free(d);
    return out;
}

void FinishType(TypeInfo& info, bool isObject, bool isComponent, const TypeInfo* defaultBase) {
    info.isObject = isObject;
    info.isComponent = isComponent;
    // A base declared by the type itself takes precedence over the default.
    if (!info.base) info.base = defaultBase;
    // Comes last, so the type can be looked up by name once its flags and base are in place.
    Registry::Publish(info);
}

const TypeInfo& ComponentTypeInfo() { return TypeOf<Component>(); }

namespace refl {
void ReportBadArguments(const char* op, const Value* args, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + args[i].ToString();
    Debug::LogError("Operation '{}' cannot take the arguments ({})", op, list);
}

void AddField(TypeInfo& type, const char* name, FieldInfo&& accessors) {
    accessors.name = name;
    type.fields.push_back(std::move(accessors));
}

// Operations may share a name if their argument counts differ, as FindOp tells them apart by
// count. A second one with the same name and count in this type stays hidden behind the first.
void AddOp(TypeInfo& type, const char* name, int argc, std::function<Value(void*, const Value*)>&& call) {
    type.ops.push_back(OpInfo{name, argc, std::move(call)});
}
}  // namespace refl

}  // namespace engine
