// The text form of key bindings: formatting the current keys of a name and parsing an edited text back.
#include "engine/input/input_bindings.h"

#include <vector>

#include "engine/core/debug.h"

namespace engine {
namespace {

// Commas count as separators like blanks and tabs, so "A/D, J/L" gives "A/D" and "J/L". The
// returned views point into text, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ',')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != ',') ++j;
        // After trailing separators i is already at the end and j equals i; the test keeps an
        // empty word out of the list.
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// KeyCodeFromName returns None both for an unknown word and for the name "None", so the two
// accepted spellings are compared here to tell a deliberately empty key from a typo. out is
// overwritten even when the result is false.
bool ParseKey(std::string_view word, KeyCode& out) {
    out = KeyCodeFromName(word);
    return out != KeyCode::None || word == "None" || word == "none";
}

}  // namespace

// An axis takes precedence over a button of the same name, and a name bound as neither gives an
// empty string. The output uses the separators that Apply splits on, such as "A/D
// LeftArrow/RightArrow".
std::string InputBindings::Describe(std::string_view name) {
    std::string out;
    if (Input::HasAxis(name)) {
        for (const AxisKeys& k : Input::GetAxisKeys(name)) {
            if (!out.empty()) out += ' ';
            out += std::string(KeyName(k.negative)) + "/" + std::string(KeyName(k.positive));
        }
        return out;
    }
    if (!Input::HasButton(name)) return out;
    for (KeyCode k : Input::GetButtonKeys(name)) {
        if (!out.empty()) out += ' ';
        out += KeyName(k);
    }
    return out;
}

// Every word is parsed before the Bind call, so one bad word leaves the old binding whole. Text
// without any words has no slash and so binds an empty button key list.
bool InputBindings::Apply(const std::string& name, std::string_view text) {
    if (name.empty()) {
        Debug::LogError("Input: a rebinding without a name is ignored");
        return false;
    }
    const std::vector<std::string_view> words = Words(text);
    // The text alone decides the kind: one slash anywhere makes every word a pair, so "A/D Space"
    // fails at "Space".
    const bool axis = text.find('/') != std::string_view::npos;
    if (axis) {
        std::vector<AxisKeys> pairs;
        for (std::string_view w : words) {
            const size_t slash = w.find('/');
            AxisKeys k;
            // The split is at the first slash. "A/" fails because its second half is empty, while
            // "None/D" passes as a one-sided pair.
            if (slash == std::string_view::npos || !ParseKey(w.substr(0, slash), k.negative) ||
                !ParseKey(w.substr(slash + 1), k.positive)) {
                Debug::LogError(
                    "Input: rebinding of \"{}\": \"{}\" is not a key pair like A/D; kept as it was", name, w);
                return false;
            }
            pairs.push_back(k);
        }
        Input::BindAxis(name, std::move(pairs));
        return true;
    }
    std::vector<KeyCode> keys;
    for (std::string_view w : words) {
        KeyCode k;
        if (!ParseKey(w, k)) {
            Debug::LogError("Input: rebinding of \"{}\": \"{}\" is not a key name; kept as it was", name, w);
            return false;
        }
        keys.push_back(k);
    }
    Input::BindButton(name, std::move(keys));
    return true;
}

}  // namespace engine
