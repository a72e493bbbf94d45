// Parsing JSON from files a player can edit with a limit on nesting: containers deeper than the limit are
// left out while parsing, so a hostile file can neither exhaust the stack of code that walks or prints the
// tree nor fill memory with it. Shared by the settings, the settings store and the scenario reader.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

struct LimitedJson {
    nlohmann::json value;  // discarded when the text is not JSON
    bool tooDeep = false;  // some container was deeper than the limit and is left out (or marked discarded)
    std::string error;     // the parser's message when the text is not JSON
};

// Containers at depth `maxDepth` or more (the root container is depth 0) are dropped from arrays and become
// discarded values in objects. Never throws.
inline LimitedJson ParseJsonLimited(std::string_view text, size_t maxDepth, bool allowComments) {
    LimitedJson out;
    using Json = nlohmann::json;
    auto limit = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            static_cast<size_t>(depth) >= maxDepth) {
            out.tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        out.value = Json::parse(text, limit, /*allow_exceptions=*/true, allowComments);
    } catch (const Json::exception& e) {
        out.value = Json(Json::value_t::discarded);
        out.error = e.what();
    }
    return out;
}

}  // namespace engine
