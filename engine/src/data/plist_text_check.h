// A structural pass over property-list XML before libplist sees it: checks that the tags match, finds
// duplicate dict keys (libplist would silently keep the last value) and scalar text libplist would silently
// read as zero.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlistTextCheck {
    bool wellFormed = false;  // every tag closed in order, at least one element, no truncated markup
    std::string failure;      // why not, with its line ("line 7: </string> closes <integer>")
    std::string rootName;     // name of the outermost element ("plist")
    bool tooDeep = false;     // the failure is nesting deeper than the limit

    // The text with every later duplicate key and its value cut out, so the first value wins. Empty when
    // nothing was cut.
    std::string cleanedText;
    std::vector<std::string> duplicateKeys;  // "line 9: duplicate key 'isBought/car_1'"
    std::vector<std::string> badValues;      // "line 4: <integer> at 'money' holds 'ten', not a number"
};

// Elements nested more than `maxDepth` deep stop the check (wellFormed false, tooDeep true): the readers
// behind it recurse once per level, so a hostile file must not reach them.
PlistTextCheck CheckPlistText(std::string_view text, size_t maxDepth);

}  // namespace engine
