// Truncation and named-placeholder formatting of the in-house extension helpers.
#include "game/util/string_extension_methods.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

namespace UbexTechnologyLibrary::Extensions {

namespace {

// Turns reflected values into text. ToString walks a format text, looks each placeholder's member
// up in the registry and hands the value to FormatValue. For numbers that tries StandardFormat,
// then PatternFormat, and falls back to the value's own text; an empty optional from either means
// "not my kind of format". Both get their rounded digits from SplitFixed and add separators
// afterwards. Truncate stands apart and relies on the two UTF-8 helpers. Nothing here keeps state
// between calls.
const FormatProvider kInvariant{};

// Inserts the group separator every three digits of a run of decimal digits.
std::string GroupDigits(const std::string& digits, char separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // Counting from the right places the separators: with "1234567" n is 7, so they go before
        // index 1 and 4, giving "1,234,567". The test i > 0 stops "123456" from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Fixed-point text of |value| split into integer digits and fraction digits.
void SplitFixed(double magnitude, int decimals, std::string& integerDigits, std::string& fractionDigits) {
    std::string text = fmt::format("{:.{}f}", magnitude, decimals);
    size_t dot = text.find('.');
    // With 0 decimals the text has no dot; dot is then npos, and substr takes the whole text as
    // integer digits.
    integerDigits = text.substr(0, dot);
    fractionDigits = dot == std::string::npos ? "" : text.substr(dot + 1);
}

// Tells whether a value shows only zeros after rounding, so that -0.001 with two decimals prints
// as "0.00" and not "-0.00".
bool RoundsToZero(double magnitude, int decimals) {
    std::string i, f;
    SplitFixed(magnitude, decimals, i, f);
    return i.find_first_not_of('0') == std::string::npos && f.find_first_not_of('0') == std::string::npos;
}

// The sign is set apart first, so grouping sees digits only: -1234.5 with two decimals, grouped,
// becomes "-1,234.50".
std::string FixedText(double value, int decimals, bool grouped, const FormatProvider& p) {
    std::string integerDigits, fractionDigits;
    SplitFixed(std::fabs(value), decimals, integerDigits, fractionDigits);
    std::string out = (value < 0 && !RoundsToZero(std::fabs(value), decimals)) ? "-" : "";
    out += grouped ? GroupDigits(integerDigits, p.groupSeparator) : integerDigits;
    if (!fractionDigits.empty()) out += p.decimalSeparator + fractionDigits;
    return out;
}

// The standard numeric forms: a letter and an optional digit count ("D5", "F2", "N0", "P1", "X4", "G3").
std::optional<std::string> StandardFormat(const engine::Value& v, std::string_view format,
                                          const FormatProvider& p) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
    std::string_view countText = format.substr(1);
    // At most two digits are accepted, which caps the count at 99 and keeps stoi below from
    // overflowing. Longer texts are left to PatternFormat: "Lv 0" fails here and then turns 7 into
    // "Lv 7".
    if (countText.size() > 2) return std::nullopt;
    for (char c : countText)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const bool hasCount = !countText.empty();
    const int count = hasCount ? std::stoi(std::string(countText)) : -1;
    // FormatValue passes only numbers, so every kind other than Float counts as an integer.
    const bool isInteger = v.kind() != engine::Value::Kind::Float;
    const double real = v.AsFloat();
    switch (format[0]) {
        case 'D':
        case 'd': {
            if (!isInteger) return std::nullopt;
            int64_t i = v.AsInt();
            // Negating after the cast to unsigned is well defined even for the smallest int64_t,
            // whose magnitude does not fit the signed type. The count covers digits without the
            // sign: -42 with "D5" gives "-00042".
            std::string digits = std::to_string(i < 0 ? -static_cast<uint64_t>(i) : static_cast<uint64_t>(i));
            if (hasCount && static_cast<int>(digits.size()) < count)
                digits.insert(0, static_cast<size_t>(count) - digits.size(), '0');
            return (i < 0 ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            if (!isInteger) return std::nullopt;
            int64_t i = v.AsInt();
            // A value that fits 32 bits is shown as 32 bits, so -1 gives "FFFFFFFF" rather than
            // sixteen digits; larger magnitudes use all 64 bits.
            uint64_t bits = (i >= INT32_MIN && i <= INT32_MAX)
                                ? static_cast<uint32_t>(static_cast<int32_t>(i))
                                : static_cast<uint64_t>(i);
            std::string hex = format[0] == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            if (hasCount && static_cast<int>(hex.size()) < count)
                hex.insert(0, static_cast<size_t>(count) - hex.size(), '0');
            return hex;
        }
        case 'F':
        case 'f':
            return FixedText(real, hasCount ? count : 2, false, p);
        case 'N':
        case 'n':
            return FixedText(real, hasCount ? count : 2, true, p);
        case 'P':
        case 'p':
            // The value is a fraction: 0.256 with "P1" gives "25.6 %".
            return FixedText(real * 100.0, hasCount ? count : 2, true, p) + " %";
        case 'G':
        case 'g': {
            if (!hasCount || count == 0) return v.ToString();
            // Here the count means significant digits, not decimals, and large values switch to an
            // exponent: 1234.5 with "G3" gives "1.23e+03".
            std::string text = fmt::format("{:.{}g}", real, count);
            if (p.decimalSeparator != '.')
                for (char& c : text)
                    if (c == '.') c = p.decimalSeparator;
            return text;
        }
        default:
            return std::nullopt;
    }
}

// Custom patterns such as "0.00", "#,##0.#" or "00": '0' is a digit that always shows, '#' one that shows
// only when significant, ',' between integer digits asks for grouping; text around the pattern is kept.
std::optional<std::string> PatternFormat(double value, std::string_view format, const FormatProvider& p) {
    const size_t first = format.find_first_of("0#");
    // Without a '0' or '#' there is no place for the number. Past this test both searches below
    // must find something.
    if (first == std::string_view::npos) return std::nullopt;
    size_t start = format.find_first_of("0#.,");
    size_t last = format.find_last_of("0#.,");
    std::string_view prefix = format.substr(0, std::min(start, first));
    // "$#,##0.00 each" splits into the prefix "$", the body "#,##0.00" and the suffix " each".
    std::string_view body = format.substr(start, last - start + 1);
    std::string_view suffix = format.substr(last + 1);

    size_t dot = body.find('.');
    std::string_view integerPart = body.substr(0, dot);
    std::string_view fractionPart = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    int minInteger = 0, minFraction = 0, maxFraction = 0;
    for (char c : integerPart) minInteger += c == '0';
    for (char c : fractionPart) {
        if (c == '0') ++minFraction, ++maxFraction;
        if (c == '#') ++maxFraction;
    }
    const bool grouped = integerPart.find(',') != std::string_view::npos;

    std::string integerDigits, fractionDigits;
    SplitFixed(std::fabs(value), maxFraction, integerDigits, fractionDigits);
    // Rounding used the most decimals the pattern allows; zeros that only '#' asked for are now
    // dropped. With "0.0#", 2.5 goes from "50" to "5", while 2 keeps one zero and gives "2.0".
    while (static_cast<int>(fractionDigits.size()) > minFraction && fractionDigits.back() == '0')
        fractionDigits.pop_back();
    size_t firstSignificant = integerDigits.find_first_not_of('0');
    // Leading zeros go first, then '0' places are padded back: "00" turns 7 into "07", and "#.##"
    // turns 0.5 into ".5".
    integerDigits = firstSignificant == std::string::npos ? "" : integerDigits.substr(firstSignificant);
    if (static_cast<int>(integerDigits.size()) < minInteger)
        integerDigits.insert(0, static_cast<size_t>(minInteger) - integerDigits.size(), '0');

    std::string out(prefix);
    // The sign follows the prefix, so -3 with "$0.00" gives "$-3.00". The zero test must use the
    // same maxFraction as the digits.
    if (value < 0 && !RoundsToZero(std::fabs(value), maxFraction)) out += '-';
    out += grouped ? GroupDigits(integerDigits, p.groupSeparator) : integerDigits;
    if (!fractionDigits.empty()) out += p.decimalSeparator + fractionDigits;
    out += suffix;
    return out;
}

// Bytes of the first `characters` UTF-8 characters of `text`.
size_t Utf8Prefix(const std::string& text, size_t characters) {
    // Each round takes one byte plus the continuation bytes (binary 10xxxxxx) after it, so a cut
    // never falls inside a character.
    size_t i = 0;
    for (size_t seen = 0; i < text.size() && seen < characters; ++seen) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string StringExtensionMethods::Truncate(const std::string& value, int maxLength) {
    if (value.empty()) return value;
    const size_t limit = maxLength < 0 ? 0 : static_cast<size_t>(maxLength);
    // Compared in characters, not bytes: "aéb" has 4 bytes but 3 characters, so a limit of 3
    // returns it whole and a limit of 2 keeps the 3 bytes of "aé".
    if (limit >= Utf8Length(value)) return value;
    return value.substr(0, Utf8Prefix(value, limit));
}

std::string StringExtensionMethods::FormatValue(const engine::Value& value, std::string_view format,
                                                const FormatProvider* formatProvider) {
    if (value.isNull()) return "";
    const FormatProvider& p = formatProvider ? *formatProvider : kInvariant;
    if (!format.empty() && value.isNumber()) {
        if (auto text = StandardFormat(value, format, p)) return *text;
        if (auto text = PatternFormat(value.AsFloat(), format, p)) return *text;
    }
    return value.AsString();
}

std::string StringExtensionMethods::ToString(const engine::Value& anObject, std::string_view aFormat) {
    return ToString(anObject, aFormat, nullptr);
}

// With a member hp of 7, "HP {hp:D3}/{}" becomes "HP 007/{}".
std::string StringExtensionMethods::ToString(const engine::Value& anObject, std::string_view aFormat,
                                             const FormatProvider* formatProvider) {
    std::string out;
    size_t copied = 0;  // end of the previous placeholder
    size_t open = aFormat.find('{');
    while (open != std::string_view::npos) {
        // A placeholder is "{", at least one character other than "}", and "}".
        size_t close = aFormat.find('}', open + 1);
        // An unclosed brace ends the scan; the text from `copied` on is appended unchanged after
        // the loop.
        if (close == std::string_view::npos) break;
        // `copied` stays put for "{}", so the braces go out with the next stretch of plain text.
        if (close == open + 1) {
            open = aFormat.find('{', open + 1);
            continue;
        }
        out.append(aFormat.substr(copied, open - copied));
        std::string_view inside = aFormat.substr(open + 1, close - open - 1);
        // Only the first colon separates, so a format may itself contain colons.
        size_t colon = inside.find(':');
        std::string_view member = inside.substr(0, colon);
        std::string_view format =
            colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
        if (std::optional<engine::Value> value = engine::Registry::Get(anObject, member))
            out += FormatValue(*value, format, formatProvider);
        else
            out.append("{").append(inside).append("}");
        // The search goes on in aFormat, not in the output, so braces inside an inserted value are
        // never expanded.
        copied = close + 1;
        open = aFormat.find('{', copied);
    }
    out.append(aFormat.substr(copied));
    return out;
}

}  // namespace UbexTechnologyLibrary::Extensions
