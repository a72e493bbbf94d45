// StringExtensionMethods: truncating a text and named-placeholder formatting, where "{member}" or
// "{member:format}" in a format text is replaced by that member of an object, read by name through the
// reflection registry.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/reflection.h"

namespace UbexTechnologyLibrary::Extensions {

// Separators used when a placeholder's format asks for them; nullptr means '.' and ','.
struct FormatProvider {
    char decimalSeparator = '.';
    char groupSeparator = ',';
};

class StringExtensionMethods {
public:
    // `value` itself when it is empty or maxLength reaches its length; otherwise its first maxLength
    // characters (whole UTF-8 characters; a negative maxLength counts as 0).
    static std::string Truncate(const std::string& value, int maxLength);

    // Copies `aFormat`, replacing each "{name}" or "{name:format}" by the text of the member `name` of
    // `anObject` (a field or property, else a getter operation without arguments). A placeholder that names
    // no member stays as written, braces included. Formats: the numeric forms D, F, N, P, X and G with an
    // optional digit count, and patterns of '0', '#', '.' and ','; other kinds of values ignore the format.
    static std::string ToString(const engine::Value& anObject, std::string_view aFormat);
    static std::string ToString(const engine::Value& anObject, std::string_view aFormat,
                                const FormatProvider* formatProvider);

    // The same on a reflected object (a component, or a plain record registered with REFLECT).
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, engine::Value>) static std::string
        ToString(T& anObject, std::string_view aFormat, const FormatProvider* formatProvider = nullptr) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return ToString(engine::Value::FromObject(&anObject), aFormat, formatProvider);
        else
            return ToString(engine::Value::Plain(&anObject, &engine::TypeOf<T>()), aFormat, formatProvider);
    }

    // One value as text with an optional format (empty: the value's own text); used by ToString.
    static std::string FormatValue(const engine::Value& value, std::string_view format,
                                   const FormatProvider* formatProvider);
};

}  // namespace UbexTechnologyLibrary::Extensions
