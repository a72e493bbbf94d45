// A structural pass over property-list XML: tag matching, duplicate dict keys, malformed scalar text.
#include "plist_text_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

// Walks property-list XML in one pass and reports mismatched tags, repeated dict keys and scalars
// whose text does not fit their element. Scanner::Run alternates between character data and
// markup: a start tag pushes a Frame, an end tag pops it, and Close then does the checks and the
// parent's bookkeeping. The first structural failure stops the scan, while duplicates and bad
// scalars are collected. Byte ranges of repeated keys and their values are gathered on the way and
// removed at the end, so the first value of each key remains.
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Folds ASCII letters only, independent of the locale.
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Decimal with an optional sign, or 0x-prefixed hexadecimal: what libplist reads as an integer.
bool IsIntegerText(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    // The sign is already gone, so -0x1F passes. A bare 0x is too short for this branch and fails
    // the decimal test on its x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        return std::all_of(s.begin() + 2, s.end(), IsHexDigit);
    }
    return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

// [sign] digits [. digits] [e [sign] digits], a fraction alone (".5"), or nan / [sign]inf[inity].
bool IsRealText(std::string_view s) {
    s = Trim(s);
    std::string_view unsignedPart = s;
    if (!unsignedPart.empty() && (unsignedPart.front() == '+' || unsignedPart.front() == '-'))
        unsignedPart.remove_prefix(1);
    // nan is compared with the sign still on, so -nan is refused while -inf is accepted.
    if (EqualsNoCase(s, "nan") || EqualsNoCase(unsignedPart, "inf") || EqualsNoCase(unsignedPart, "infinity"))
        return true;
    size_t i = 0;
    // Advances i past a run of digits and returns how many there were.
    auto digits = [&] {
        size_t from = i;
        while (i < unsignedPart.size() && IsDigit(unsignedPart[i])) ++i;
        return i - from;
    };
    size_t mantissaDigits = digits();
    if (i < unsignedPart.size() && unsignedPart[i] == '.') {
        ++i;
        // Digits on both sides of the point count together: 5. and .5 pass, a lone point does not.
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return false;
    if (i < unsignedPart.size() && (unsignedPart[i] == 'e' || unsignedPart[i] == 'E')) {
        ++i;
        if (i < unsignedPart.size() && (unsignedPart[i] == '+' || unsignedPart[i] == '-')) ++i;
        // An exponent needs digits of its own, so 1e and 1e+ are refused.
        if (digits() == 0) return false;
    }
    // Leftover characters, as in 1.5x, make the text invalid.
    return i == unsignedPart.size();
}

// 2020-01-02T03:04:05Z, optionally with a fraction of a second before the Z.
bool IsDateText(std::string_view s) {
    s = Trim(s);
    static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    // The extra 1 is for the Z. This minimum length also keeps s[i] in range in the loop below.
    if (s.size() < kPattern.size() + 1 || s.back() != 'Z') return false;
    for (size_t i = 0; i < kPattern.size(); ++i) {
        // Checks the shape, not the calendar: month 13 passes.
        if (kPattern[i] == 'd' ? !IsDigit(s[i]) : s[i] != kPattern[i]) return false;
    }
    // What stands between the seconds and the Z, such as .25; the dot needs at least one digit
    // after it.
    std::string_view rest = s.substr(kPattern.size(), s.size() - kPattern.size() - 1);
    if (rest.empty()) return true;
    return rest.size() > 1 && rest.front() == '.' && std::all_of(rest.begin() + 1, rest.end(), IsDigit);
}

bool IsBase64Text(std::string_view s) {
    // Tests the alphabet alone, not length or padding, so empty data passes.
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '+' || c == '/' ||
               c == '=' || IsXmlSpace(c);
    });
}

// Writes one to four bytes depending on the size of the code point: 0xE9 becomes C3 A9. The caller
// keeps cp at or below 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Character data with the five named entities and numeric references replaced; anything else is kept as
// written, so two keys compare equal here exactly when they decode to the same text.
void AppendDecoded(std::string& out, std::string_view raw) {
    size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        size_t semi = raw.find(';', i);
        // An ampersand without a nearby semicolon is kept as a plain character. The limit leaves
        // room for the longest code points: in &#x10FFFF; the semicolon is 9 places on.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += raw[i++];
            continue;
        }
        std::string_view ent = raw.substr(i + 1, semi - i - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (auto& [n, c] : kNamed) {
            if (ent == n) {
                out += c;
                done = true;
            }
        }
        if (!done && ent.size() > 1 && ent[0] == '#') {
            bool hex = ent[1] == 'x' || ent[1] == 'X';
            std::string_view num = ent.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            bool ok = !num.empty();
            for (char c : num) {
                if (hex ? !IsHexDigit(c) : !IsDigit(c)) ok = false;
                if (!ok) break;
                // Setting bit 0x20 lowers a hex letter: F becomes f and gives 15.
                uint32_t d = IsDigit(c) ? uint32_t(c - '0') : uint32_t((c | 0x20) - 'a' + 10);
                cp = cp * (hex ? 16 : 10) + d;
                // Testing after each digit stops the loop long before cp could overflow 32 bits.
                // For #x41 it holds 4, then 4 * 16 + 1 = 65, the letter A.
                if (cp > 0x10FFFF) ok = false;
            }
            if (ok) {
                AppendUtf8(out, cp);
                done = true;
            }
        }
        if (done) {
            i = semi + 1;
        } else {
            // For an unknown reference only the ampersand is copied here; the rest follows as
            // ordinary characters.
            out += raw[i++];
        }
    }
}

// One open element.
struct Frame {
    // A view into the scanned text, which must outlive the frame.
    std::string_view name;
    size_t start = 0;   // offset of its '<'
    std::string label;  // its segment of the key path: the dict key or array index that leads to it
    bool collect = false;
    std::string text;  // decoded character data of key and scalar elements

    // dict bookkeeping
    std::unordered_set<std::string> keys;
    // The most recent key, which becomes the label of the value after it.
    std::string lastKey;
    bool dropPending = false;  // a duplicate key was seen; its value is still to come
    // Start of the repeated key's tag and the offset just after its end tag; the second is used
    // when no value follows.
    size_t dropFrom = 0, dropKeyEnd = 0;
    // array bookkeeping
    size_t children = 0;
};

class Scanner {
public:
    Scanner(std::string_view text, size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

    PlistTextCheck Run() {
        // XML text may not hold a NUL byte; libplist would keep it inside a string, and the writer would then
        // cut the string there, so a save would quietly change the value.
        if (size_t nul = text_.find('\0'); nul != npos) Fail(nul, "a NUL byte, which XML text may not hold");
        size_t i = 0;
        while (i < text_.size() && result_.failure.empty()) {
            size_t lt = text_.find('<', i);
            if (lt == std::string_view::npos) {
                Text(text_.substr(i), false);
                break;
            }
            Text(text_.substr(i, lt - i), false);
            i = Markup(lt);
        }
        if (result_.failure.empty() && !stack_.empty()) {
            Fail(text_.size(), fmt::format("the text ends inside <{}>", stack_.back()->name));
        }
        if (result_.failure.empty() && result_.rootName.empty()) Fail(0, "the text holds no XML element");
        result_.wellFormed = result_.failure.empty();
        if (result_.wellFormed && !cuts_.empty()) result_.cleanedText = Cut();
        return std::move(result_);
    }

private:
    static constexpr size_t npos = std::string_view::npos;

    // Line numbers are only needed for messages; counting on from the last answer keeps a file full of
    // problems from being recounted from the start each time.
    size_t LineOf(size_t offset) {
        offset = std::min(offset, text_.size());
        if (offset < lineCacheOffset_) lineCacheOffset_ = 0, lineCacheLine_ = 1;
        lineCacheLine_ += size_t(std::count(text_.begin() + lineCacheOffset_, text_.begin() + offset, '\n'));
        lineCacheOffset_ = offset;
        return lineCacheLine_;
    }

    void Fail(size_t offset, std::string what) {
        // Keeps the first failure; later ones would often just follow from it.
        if (result_.failure.empty()) result_.failure = fmt::format("line {}: {}", LineOf(offset), what);
    }

    // Joins the labels of the open elements. Those without one, like the root, are skipped: labels
    // a and 0 with last b give a/0/b.
    std::string PathOf(const std::string& last) const {
        std::string path;
        for (auto& f : stack_) {
            if (f->label.empty()) continue;
            if (!path.empty()) path += '/';
            path += f->label;
        }
        if (!last.empty()) path += (path.empty() ? "" : "/") + last;
        return path;
    }

    // Handles the markup starting at `lt`; returns the offset just after it.
    size_t Markup(size_t lt) {
        std::string_view rest = text_.substr(lt);
        auto skipPast = [&](std::string_view close, const char* what) -> size_t {
            size_t end = text_.find(close, lt);
            if (end == npos) {
                Fail(lt, fmt::format("unterminated {}", what));
                return text_.size();
            }
            return end + close.size();
        };
        if (rest.starts_with("<?")) return skipPast("?>", "processing instruction");
        if (rest.starts_with("<!--")) return skipPast("-->", "comment");
        if (rest.starts_with("<![CDATA[")) {
            size_t end = skipPast("]]>", "CDATA section");
            // 9 and 3 are the lengths of the opening and closing marks: for <![CDATA[ab]]> at
            // offset 0, end is 14 and 14 - 3 - 9 leaves the 2 characters ab. An unterminated
            // section has already failed and delivers no text.
            if (end <= text_.size() && result_.failure.empty())
                Text(text_.substr(lt + 9, end - 3 - lt - 9), true);
            return end;
        }
        // Has to come after the comment and CDATA tests, which share this prefix; taken as a
        // declaration, a comment would end at the first > inside it.
        if (rest.starts_with("<!")) return SkipDeclaration(lt);
        if (rest.starts_with("</")) return EndTag(lt);
        return StartTag(lt);
    }

    // <!DOCTYPE ...> with an optional [internal subset] and quoted identifiers.
    size_t SkipDeclaration(size_t lt) {
        int depth = 0;
        char quote = 0;
        // Quotes hide brackets and >, and a > inside the internal subset does not end the
        // declaration, because depth is still above 0.
        for (size_t i = lt + 2; i < text_.size(); ++i) {
            char c = text_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return i + 1;
            }
        }
        Fail(lt, "unterminated <! declaration");
        return text_.size();
    }

    std::string_view NameAt(size_t from) const {
        // Stopping at a slash makes <dict/> yield dict.
        size_t end = from;
        while (end < text_.size() && !IsXmlSpace(text_[end]) && text_[end] != '/' && text_[end] != '>') ++end;
        return text_.substr(from, end - from);
    }

    size_t StartTag(size_t lt) {
        std::string_view name = NameAt(lt + 1);
        if (name.empty()) {
            Fail(lt, "a '<' that starts no tag");
            return text_.size();
        }
        char quote = 0;
        for (size_t i = lt + 1 + name.size(); i < text_.size(); ++i) {
            char c = text_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                bool selfClosing = text_[i - 1] == '/';
                Open(name, lt);
                if (!result_.failure.empty()) return text_.size();
                if (selfClosing) Close(i + 1);
                return i + 1;
            }
        }
        Fail(lt, fmt::format("the text ends inside the tag <{}", name));
        return text_.size();
    }

    size_t EndTag(size_t lt) {
        std::string_view name = NameAt(lt + 2);
        size_t i = lt + 2 + name.size();
        while (i < text_.size() && IsXmlSpace(text_[i])) ++i;
        if (i >= text_.size() || text_[i] != '>') {
            Fail(lt, fmt::format("malformed end tag </{}", name));
            return text_.size();
        }
        if (stack_.empty()) {
            Fail(lt, fmt::format("</{}> has no matching start tag", name));
        } else if (stack_.back()->name != name) {
            // Only the innermost open element may be closed, so crossed tags fail here.
            Fail(lt, fmt::format("</{}> closes <{}>", name, stack_.back()->name));
        } else {
            Close(i + 1);
        }
        return i + 1;
    }

    void Text(std::string_view raw, bool cdata) {
        // Only keys and the scalars checked later collect text; strings are passed over because
        // nothing tests their content.
        if (stack_.empty() || !stack_.back()->collect) return;
        if (cdata) {
            // CDATA is taken literally: &amp; inside it stays five characters.
            stack_.back()->text += raw;
        } else {
            AppendDecoded(stack_.back()->text, raw);
        }
    }

    void Open(std::string_view name, size_t lt) {
        if (stack_.empty() && result_.rootName.empty()) result_.rootName = std::string(name);
        if (stack_.size() >= maxDepth_) {
            result_.tooDeep = true;
            Fail(lt, fmt::format("<{}> nests deeper than {} levels", name, maxDepth_));
            return;
        }
        auto f = std::make_unique<Frame>();
        f->name = name;
        f->start = lt;
        f->collect = name == "key" || name == "integer" || name == "real" || name == "date" || name == "data";
        if (!stack_.empty()) {
            Frame& parent = *stack_.back();
            if (parent.name == "dict" && name != "key") f->label = parent.lastKey;
            if (parent.name == "array") f->label = std::to_string(parent.children);
        }
        stack_.push_back(std::move(f));
    }

    // Closes the innermost element, which ends just before `end`.
    void Close(size_t end) {
        // Popped before the checks, so that PathOf sees just the ancestors and the element's own
        // label is added once.
        std::unique_ptr<Frame> f = std::move(stack_.back());
        stack_.pop_back();
        CheckScalar(*f);
        // The dict ended right after a repeated key, so there is no value to cut, only the key.
        if (f->name == "dict" && f->dropPending) cuts_.push_back({f->dropFrom, f->dropKeyEnd});
        if (stack_.empty()) return;
        Frame& parent = *stack_.back();
        if (parent.name == "array") ++parent.children;
        if (parent.name != "dict") return;
        if (f->name == "key") {
            // Another key arrived where the value should be: the earlier repeated key is cut
            // alone, before its range is overwritten.
            if (parent.dropPending)
                cuts_.push_back({parent.dropFrom, parent.dropKeyEnd});  // key with no value
            // insert reports false for a key this dict already has. Each frame has its own set, so
            // the same key in a nested dict is no duplicate.
            parent.dropPending = !parent.keys.insert(f->text).second;
            if (parent.dropPending) {
                parent.dropFrom = f->start;
                parent.dropKeyEnd = end;
                result_.duplicateKeys.push_back(
                    fmt::format("line {}: duplicate key '{}'", LineOf(f->start), PathOf(f->text)));
            }
            parent.lastKey = std::move(f->text);
        } else if (parent.dropPending) {
            // Cuts from the start of the repeated key to the end of its value. In a = 1, a = 2 the
            // second pair goes and 1 stays.
            cuts_.push_back({parent.dropFrom, end});
            parent.dropPending = false;
        }
    }

    // Works on decoded text. An empty integer, real or date element is reported, an empty data
    // element is not.
    void CheckScalar(const Frame& f) {
        const char* expected = nullptr;
        if (f.name == "integer" && !IsIntegerText(f.text)) expected = "a whole number";
        if (f.name == "real" && !IsRealText(f.text)) expected = "a number";
        if (f.name == "date" && !IsDateText(f.text)) expected = "a date like 2020-01-02T03:04:05Z";
        if (f.name == "data" && !IsBase64Text(f.text)) expected = "base64 text";
        if (!expected) return;
        // Shows at most 40 bytes, so a long data block does not flood the message.
        std::string shown(Trim(f.text).substr(0, 40));
        result_.badValues.push_back(fmt::format("line {}: <{}> at '{}' holds '{}', not {}", LineOf(f.start),
                                                f.name, PathOf(f.label), shown, expected));
    }

    // The text without the cut ranges (nested cuts fall inside their enclosing cut).
    std::string Cut() {
        // An inner cut is recorded before the one around it, because inner elements close first;
        // the loop below needs them by start offset.
        std::sort(cuts_.begin(), cuts_.end());
        std::string out;
        out.reserve(text_.size());
        size_t from = 0;
        for (auto [a, b] : cuts_) {
            if (a > from) out.append(text_.substr(from, a - from));
            // Taking the larger end keeps a nested cut from moving back: after 10 to 50, the cut
            // 20 to 30 copies nothing and from stays 50.
            from = std::max(from, b);
        }
        if (from < text_.size()) out.append(text_.substr(from));
        return out;
    }

    std::string_view text_;
    size_t maxDepth_;
    std::vector<std::unique_ptr<Frame>> stack_;
    // Byte ranges into text_, with the end offset excluded.
    std::vector<std::pair<size_t, size_t>> cuts_;
    PlistTextCheck result_;
    size_t lineCacheOffset_ = 0, lineCacheLine_ = 1;
};

}  // namespace

PlistTextCheck CheckPlistText(std::string_view text, size_t maxDepth) {
    return Scanner(text, maxDepth).Run();
}

}  // namespace engine
