// The reflection registry: every component class (and the plain records the game reads by name) registers its
// fields and operations under their own names in one REFLECT block. Invoke, SendMessage, button bindings, the
// scenario runner and the inspector all read and call members through it.
//
// [SECTION] Value            a dynamically typed value (bool, int, float, string, vector, enum, object, list)
// [SECTION] TypeInfo          fields, operations and base of one class; EnumInfo for enumerations
// [SECTION] Conversions       ToValue / FromValue between C++ types and Value
// [SECTION] TypeBuilder       what the REFLECT macro items expand to
// [SECTION] Macros            REFLECT, FIELD, OP, PROP, BASE, REFLECT_ENUM
//
// Usage, after the class, at namespace scope in the class's namespace:
//   REFLECT(TrafficLights, FIELD(Red), FIELD(RedTime), OP(Cycle))
//   REFLECT(EnemyCar, BASE(Enemy), FIELD(speed), OP_OVERLOAD(Hit, void, int), FIELD_NAMED("_Health", Health))
//   REFLECT_ENUM(CurrentMode, CAREER, OPENWORLD)
// A class derived from another reflected game class must list BASE(thatClass); components default to Component.
//
// A class with a source file of its own uses REFLECT_OUT_OF_LINE in its header (same items) and one line
//   REFLECT_DEFINE(TrafficLights)
// in that source file, in the class's namespace: its registration code is then compiled there once, instead
// of in every file that adds, finds or reads the component. REFLECT keeps it inline, for classes without a
// source file (header-only records, classes local to one file).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/pp_for_each.h"
#include "engine/math/quaternion.h"
#include "engine/math/types.h"

namespace engine {

struct TypeInfo;
struct EnumInfo;
class Component;

// [SECTION] Value ------------------------------------------------------------------------------------------

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Vector, Enum, Object, List };

    Value() = default;
    // Out of line: a Value holds a string and a shared pointer, whose copies and releases would otherwise be
    // compiled into every getter, setter and message call of every file.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    static Value Bool(bool b);
    static Value Int(int64_t i);
    static Value Float(double f);
    static Value String(std::string s);
    static Value Vector(const Vector4& v, int dims);  // dims 2, 3 or 4
    static Value Vec3(const Vector3& v) { return Vector(Vector4(v, 0.0f), 3); }
    static Value Enum(const EnumInfo* type, int64_t value);
    static Value FromObject(engine::Object* object);  // null object gives Null
    static Value Plain(void* object, const TypeInfo* type);  // a reflected non-Object record
    static Value List(size_t count);

    Kind kind() const { return kind_; }
    bool isNull() const;  // Null, or an object that is missing or destroyed
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float || kind_ == Kind::Enum; }

    // Tolerant reads: numbers convert between each other, bools read as 0/1, enums as their value.
    bool AsBool() const;
    int64_t AsInt() const;
    double AsFloat() const;
    std::string AsString() const;  // strings as they are; other kinds as ToString()
    Vector4 AsVector() const;
    int dims() const { return dims_; }
    const EnumInfo* enumType() const { return enum_; }
    size_t count() const { return count_; }

    // Object values: the object (Object* for engine objects, the record for plain ones) and its type.
    void* object() const;  // nullptr when destroyed
    engine::Object* asObject() const;  // nullptr for plain records or destroyed objects
    const TypeInfo* objectType() const { return objType_; }

    std::string ToString() const;  // readable form for messages ("3", "true", "(1, 2, 3)", "CAREER", "Canvas/HUD")
    // Loose equality: numbers compare numerically, an enum equals its value or its enumerator name, objects
    // compare by identity, a destroyed object equals Null.
    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Null;
    bool b_ = false;
    int64_t i_ = 0;
    double f_ = 0;
    std::string s_;
    Vector4 v_{0.0f};
    int dims_ = 0;
    const EnumInfo* enum_ = nullptr;
    void* obj_ = nullptr;
    const TypeInfo* objType_ = nullptr;
    std::shared_ptr<engine::Object::Life> life_;
    size_t count_ = 0;
};

// [SECTION] TypeInfo ---------------------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<Value(void*)> get;
    std::function<bool(void*, const Value&)> set;  // empty: read-only
};

struct OpInfo {
    std::string name;
    int argc = 0;
    std::function<Value(void*, const Value* args)> call;  // args has argc entries
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    bool isObject = false;     // derives from engine::Object: the object pointer of a Value is an Object*
    bool isComponent = false;  // derives from engine::Component
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Copy-constructs a component of this type (null when the class cannot be copied): Instantiate of an
    // existing object uses it.
    Component* (*cloneComponent)(const Component&) = nullptr;

    const FieldInfo* FindField(std::string_view name) const;  // own fields first, then the base chain
    // Exact argument count first; argc < 0 takes the first operation of that name.
    const OpInfo* FindOp(std::string_view name, int argc = -1) const;
    bool HasOp(std::string_view name) const { return FindOp(name) != nullptr; }
    bool IsA(const TypeInfo& other) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    const std::string* NameOf(int64_t value) const;  // nullptr for a value without a name
    bool ValueOf(std::string_view name, int64_t& out) const;
};

class Registry {
public:
    static TypeInfo& CreateType(std::type_index key);
    static void Publish(TypeInfo& type);  // makes it findable by name
    static const TypeInfo* FindType(std::string_view name);
    static std::vector<const TypeInfo*> Types();

    // Member access on an object value by name: fields first, then zero-argument operations (so a getter
    // operation such as "getCurrentCoins" reads like a field). Errors give nullopt / false.
    static std::optional<Value> Get(const Value& object, std::string_view member);
    static bool Set(const Value& object, std::string_view member, const Value& value);
    static std::optional<Value> Call(const Value& object, std::string_view op, const std::vector<Value>& args);
};

std::string ShortTypeName(std::string_view qualified);  // "game::Foo<int>" -> "Foo<int>"
std::string DemangledName(const std::type_info& type);

template <class T>
class TypeBuilder;

// Unreflected engine objects still get a TypeInfo (their class name, base Component or Object).
template <class T>
    requires std::is_base_of_v<Object, T>
void ReflectType(TypeBuilder<T>&, const volatile void*) {}

template <class T>
concept Reflected = requires(TypeBuilder<T>& b) { ReflectType(b, static_cast<T*>(nullptr)); };

template <class T>
const TypeInfo& TypeOf();

// Fallback for enumerations without REFLECT_ENUM: values only, no names.
template <class E>
    requires std::is_enum_v<E>
const EnumInfo& EnumInfoOf(E*) {
    static EnumInfo info{DemangledName(typeid(E)), {}};
    return info;
}

template <class E>
const EnumInfo& EnumOf() {
    return EnumInfoOf(static_cast<E*>(nullptr));
}

// [SECTION] Conversions ------------------------------------------------------------------------------------

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// The object type behind a pointer or a Ref.
template <class D>
struct PointerTarget {
    using type = std::remove_cv_t<std::remove_pointer_t<D>>;
};
template <class T>
struct PointerTarget<Ref<T>> {
    using type = T;
};

template <class T>
concept HasSize = requires(const T& t) { t.size(); };

template <class T>
Value ToValue(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return Value::Bool(v);
    } else if constexpr (std::is_enum_v<D>) {
        return Value::Enum(&EnumOf<D>(), static_cast<int64_t>(v));
    } else if constexpr (std::is_integral_v<D>) {
        return Value::Int(static_cast<int64_t>(v));
    } else if constexpr (std::is_floating_point_v<D>) {
        return Value::Float(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<D, std::string_view>) {
        return Value::String(std::string(std::string_view(v)));
    } else if constexpr (std::is_same_v<D, Vector2>) {
        return Value::Vector(Vector4(v, 0.0f, 0.0f), 2);
    } else if constexpr (std::is_same_v<D, Vector3>) {
        return Value::Vector(Vector4(v, 0.0f), 3);
    } else if constexpr (std::is_same_v<D, Vector4>) {
        return Value::Vector(v, 4);
    } else if constexpr (std::is_same_v<D, Quaternion>) {
        return Value::Vector(Vector4(EulerAngles(v), 0.0f), 3);  // quaternions read as Euler angles
    } else if constexpr (IsRef<D>::value) {
        return Value::FromObject(static_cast<Object*>(v.get()));
    } else if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        if constexpr (std::is_base_of_v<Object, P>) {
            return Value::FromObject(const_cast<Object*>(static_cast<const Object*>(v)));
        } else if constexpr (Reflected<P>) {
            return v ? Value::Plain(const_cast<P*>(v), &TypeOf<P>()) : Value();
        } else {
            return Value();
        }
    } else if constexpr (HasSize<D>) {
        return Value::List(static_cast<size_t>(v.size()));
    } else {
        return Value();  // not readable by name (callbacks, events, templates)
    }
}

template <class T>
bool FromValue(const Value& v, T& out) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        if (!v.isNumber() && v.kind() != Value::Kind::Bool) return false;
        out = v.AsBool();
        return true;
    } else if constexpr (std::is_enum_v<D>) {
        if (v.kind() == Value::Kind::String) {
            int64_t value = 0;
            if (!EnumOf<D>().ValueOf(v.AsString(), value)) return false;
            out = static_cast<D>(value);
            return true;
        }
        if (!v.isNumber()) return false;
        out = static_cast<D>(v.AsInt());
        return true;
    } else if constexpr (std::is_integral_v<D>) {
        if (!v.isNumber() && v.kind() != Value::Kind::Bool) return false;
        out = static_cast<D>(v.AsInt());
        return true;
    } else if constexpr (std::is_floating_point_v<D>) {
        if (!v.isNumber()) return false;
        out = static_cast<D>(v.AsFloat());
        return true;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (v.kind() != Value::Kind::String) return false;
        out = v.AsString();
        return true;
    } else if constexpr (std::is_same_v<D, Vector2> || std::is_same_v<D, Vector3> ||
                         std::is_same_v<D, Vector4>) {
        if (v.kind() != Value::Kind::Vector) return false;
        out = D(v.AsVector());
        return true;
    } else if constexpr (std::is_same_v<D, Quaternion>) {
        if (v.kind() != Value::Kind::Vector) return false;
        out = Euler(Vector3(v.AsVector()));
        return true;
    } else if constexpr (IsRef<D>::value || std::is_pointer_v<D>) {
        using P = typename PointerTarget<D>::type;
        if (v.isNull()) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_base_of_v<Object, P>) {
            auto* target = dynamic_cast<P*>(v.asObject());
            if (!target) return false;
            out = target;
            return true;
        } else if constexpr (Reflected<P>) {
            if (v.objectType() != &TypeOf<P>()) return false;
            out = static_cast<P*>(v.object());
            return true;
        } else {
            return false;
        }
    } else {
        (void)v;
        (void)out;
        return false;
    }
}

template <class T>
constexpr bool kSettable = !std::is_const_v<T> && std::is_copy_assignable_v<T> &&
    (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
     std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
     std::is_same_v<T, Quaternion> || IsRef<T>::value || std::is_pointer_v<T>);

// The object pointer of a Value for an instance of T (Object* for engine objects).
template <class T>
T* CastFromValuePointer(void* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return dynamic_cast<T*>(static_cast<Object*>(p));
    } else {
        return static_cast<T*>(p);
    }
}

// [SECTION] TypeBuilder ------------------------------------------------------------------------------------

namespace refl {

template <class C, class M>
struct FieldItem {
    const char* name;
    M C::*member;
};
template <class P>
struct StaticFieldItem {
    const char* name;
    P* variable;
};
template <class F>
struct OpItem {
    const char* name;
    F fn;
};
template <class G, class S>
struct PropItem {
    const char* name;
    G get;
    S set;  // std::nullptr_t for read-only
};
template <class B>
struct BaseItem {};

template <class C, class M>
FieldItem<C, M> MakeField(const char* name, M C::*member) {
    return {name, member};
}
template <class P>
StaticFieldItem<P> MakeStaticField(const char* name, P* variable) {
    return {name, variable};
}
template <class F>
OpItem<F> MakeOp(const char* name, F fn) {
    return {name, fn};
}
template <class G, class S>
PropItem<G, S> MakeProp(const char* name, G get, S set) {
    return {name, get, set};
}

void ReportBadArguments(const char* op, const Value* args, size_t count);
// Append to the type's lists; out of line, so that no REFLECT block carries its own copy of the list code.
void AddField(TypeInfo& type, const char* name, FieldInfo&& accessors);
void AddOp(TypeInfo& type, const char* name, int argc, std::function<Value(void*, const Value*)>&& call);

template <class R, class Self, class Fn, class... A, size_t... I>
Value CallWithValues(Self* self, Fn fn, const Value* args, const char* name, std::index_sequence<I...>) {
    std::tuple<std::remove_cv_t<std::remove_reference_t<A>>...> converted;
    bool ok = true;
    ((ok = ok && FromValue(args[I], std::get<I>(converted))), ...);
    if (!ok) {
        ReportBadArguments(name, args, sizeof...(A));
        return Value();
    }
    if constexpr (std::is_void_v<R>) {
        (self->*fn)(std::get<I>(converted)...);
        return Value();
    } else {
        return ToValue((self->*fn)(std::get<I>(converted)...));
    }
}

}  // namespace refl

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    void SetName(std::string_view qualified) { info_.name = ShortTypeName(qualified); }
    TypeInfo& info() { return info_; }

    template <class... Items>
    void Add(const Items&... items) {
        (Apply(items), ...);
    }

private:
    template <class C, class M>
    void Apply(const refl::FieldItem<C, M>& f) {
        FieldInfo fi;
        auto member = f.member;
        if constexpr (std::is_class_v<M> && Reflected<M> && !std::is_base_of_v<Object, M>) {
            // A record held by value reads as an object, so paths can follow it.
            fi.get = [member](void* p) {
                return Value::Plain(&(CastFromValuePointer<T>(p)->*member), &TypeOf<M>());
            };
        } else {
            fi.get = [member](void* p) { return ToValue(CastFromValuePointer<T>(p)->*member); };
        }
        if constexpr (kSettable<M>) {
            fi.set = [member](void* p, const Value& v) {
                M value{};
                if (!FromValue(v, value)) return false;
                CastFromValuePointer<T>(p)->*member = value;
                return true;
            };
        }
        refl::AddField(info_, f.name, std::move(fi));
    }

    template <class P>
    void Apply(const refl::StaticFieldItem<P>& f) {
        FieldInfo fi;
        P* var = f.variable;
        fi.get = [var](void*) { return ToValue(*var); };
        if constexpr (kSettable<P>) {
            fi.set = [var](void*, const Value& v) {
                P value{};
                if (!FromValue(v, value)) return false;
                *var = value;
                return true;
            };
        }
        refl::AddField(info_, f.name, std::move(fi));
    }

    template <class F>
    void Apply(const refl::OpItem<F>& op) {
        AddOp(op.name, op.fn);
    }

    template <class R, class C, class... A>
    void AddOp(const char* name, R (C::*fn)(A...)) {
        std::function<Value(void*, const Value*)> call = [fn, name](void* p, const Value* args) {
            return refl::CallWithValues<R, C, decltype(fn), A...>(CastFromValuePointer<T>(p), fn, args, name,
                                                                 std::index_sequence_for<A...>{});
        };
        refl::AddOp(info_, name, static_cast<int>(sizeof...(A)), std::move(call));
    }
    template <class R, class C, class... A>
    void AddOp(const char* name, R (C::*fn)(A...) const) {
        std::function<Value(void*, const Value*)> call = [fn, name](void* p, const Value* args) {
            return refl::CallWithValues<R, const C, decltype(fn), A...>(CastFromValuePointer<T>(p), fn, args,
                                                                       name, std::index_sequence_for<A...>{});
        };
        refl::AddOp(info_, name, static_cast<int>(sizeof...(A)), std::move(call));
    }
    // Static operations (called with or without an instance).
    template <class R, class... A>
    void AddOp(const char* name, R (*fn)(A...)) {
        std::function<Value(void*, const Value*)> call = [fn, name](void*, const Value* args) {
            struct Caller {
                R (*f)(A...);
                R Call(A... a) const { return f(std::forward<A>(a)...); }
            } caller{fn};
            return refl::CallWithValues<R, const Caller, decltype(&Caller::Call), A...>(
                &caller, &Caller::Call, args, name, std::index_sequence_for<A...>{});
        };
        refl::AddOp(info_, name, static_cast<int>(sizeof...(A)), std::move(call));
    }

    template <class G, class S>
    void Apply(const refl::PropItem<G, S>& p) {
        FieldInfo fi;
        G get = p.get;
        fi.get = [get](void* o) { return ToValue(get(*CastFromValuePointer<T>(o))); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            S set = p.set;
            using V = std::decay_t<decltype(get(std::declval<T&>()))>;
            fi.set = [set](void* o, const Value& v) {
                V value{};
                if (!FromValue(v, value)) return false;
                set(*CastFromValuePointer<T>(o), value);
                return true;
            };
        }
        refl::AddField(info_, p.name, std::move(fi));
    }

    template <class B>
    void Apply(const refl::BaseItem<B>&) {
        static_assert(std::is_base_of_v<B, T>, "BASE(X) names a class this one does not derive from");
        info_.base = &TypeOf<B>();
    }

    TypeInfo& info_;
};

void FinishType(TypeInfo& info, bool isObject, bool isComponent, const TypeInfo* defaultBase);
const TypeInfo& ComponentTypeInfo();
const TypeInfo& ObjectTypeInfo();

// Selects the out-of-line registration of one class (REFLECT_OUT_OF_LINE). A tag rather than a T* so that a
// class derived from an out-of-line one never picks up its base's registration through a pointer conversion.
template <class T>
struct ReflectTag {};

template <class T>
concept ReflectedOutOfLine = requires {
    { ReflectedTypeInfo(ReflectTag<T>{}) } -> std::same_as<const TypeInfo&>;
};

// Builds and registers the TypeInfo of T on first use: REFLECT_DEFINE of an out-of-line class, TypeOf of the
// others.
template <class T>
const TypeInfo& BuildTypeInfo() {
    static TypeInfo* info = [] {
        TypeInfo& ti = Registry::CreateType(std::type_index(typeid(T)));
        ti.name = ShortTypeName(DemangledName(typeid(T)));
        TypeBuilder<T> builder(ti);
        ReflectType(builder, static_cast<T*>(nullptr));
        constexpr bool isObject = std::is_base_of_v<Object, T>;
        constexpr bool isComponent = std::is_base_of_v<Component, T>;
        const TypeInfo* defaultBase = nullptr;
        if constexpr (isComponent && !std::is_same_v<T, Component>) defaultBase = &ComponentTypeInfo();
        if constexpr (isComponent && std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            ti.cloneComponent = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        }
        FinishType(ti, isObject, isComponent, defaultBase);
        return &ti;
    }();
    return *info;
}

template <class T>
const TypeInfo& TypeOf() {
    if constexpr (ReflectedOutOfLine<T>) {
        return ReflectedTypeInfo(ReflectTag<T>{});
    } else {
        return BuildTypeInfo<T>();
    }
}

}  // namespace engine

// [SECTION] Macros -----------------------------------------------------------------------------------------

// The body is a template, so the (heavy) registration code is compiled only in the files that ask for the
// type's reflection (AddComponent, TypeOf), not in every file that includes the class's header.
#define REFLECT(Type, ...)                                                         \
    template <class ReflectBuilder>                                                \
        requires std::is_same_v<ReflectBuilder, ::engine::TypeBuilder<Type>>       \
    [[maybe_unused]] inline void ReflectType(ReflectBuilder& builder, Type*) {     \
        using Self = Type;                                                         \
        builder.SetName(#Type);                                                    \
        builder.Add(__VA_ARGS__);                                                  \
    }

// The same registration, compiled only where REFLECT_DEFINE(Type) stands (the class's own source file).
#define REFLECT_OUT_OF_LINE(Type, ...) REFLECT(Type, __VA_ARGS__) REFLECT_DECLARE(Type)
// After a hand-written ReflectType(TypeBuilder<Type>&, Type*): its registration is REFLECT_DEFINE'd in the
// class's source file.
#define REFLECT_DECLARE(Type) const ::engine::TypeInfo& ReflectedTypeInfo(::engine::ReflectTag<Type>);
#define REFLECT_DEFINE(Type)                                                       \
    const ::engine::TypeInfo& ReflectedTypeInfo(::engine::ReflectTag<Type>) {     \
        return ::engine::BuildTypeInfo<Type>();                                    \
    }

#define FIELD(member) ::engine::refl::MakeField(#member, &Self::member)
#define FIELD_NAMED(name, member) ::engine::refl::MakeField(name, &Self::member)
#define STATIC_FIELD(member) ::engine::refl::MakeStaticField(#member, &Self::member)
#define OP(op) ::engine::refl::MakeOp(#op, &Self::op)
#define OP_NAMED(name, op) ::engine::refl::MakeOp(name, &Self::op)
#define OP_OVERLOAD(op, R, ...) ::engine::refl::MakeOp(#op, static_cast<R (Self::*)(__VA_ARGS__)>(&Self::op))
// PROP(name, [](Self& s) { return s.x(); }, [](Self& s, float v) { s.SetX(v); })
#define PROP(name, getter, setter) ::engine::refl::MakeProp(#name, getter, setter)
#define PROP_RO(name, getter) ::engine::refl::MakeProp(#name, getter, nullptr)
#define BASE(Base) ::engine::refl::BaseItem<Base>()

#define ENGINE_ENUM_ENTRY(E, x) {#x, static_cast<int64_t>(E::x)},
#define REFLECT_ENUM(E, ...)                                                                     \
    [[maybe_unused]] inline const ::engine::EnumInfo& EnumInfoOf(E*) {                           \
        static const ::engine::EnumInfo info{::engine::ShortTypeName(#E),                        \
                                             {ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY, E, __VA_ARGS__)}}; \
        return info;                                                                             \
    }
