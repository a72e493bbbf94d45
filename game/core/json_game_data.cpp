// JSON reading and writing of the tuning record.
#include "game/core/json_game_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/io/settings.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns the tuning record into JSON text and back. FromSettings hands the settings text to
// FromJson, where ReadField copies one key at a time over a record that starts with its defaults.
// A bad key therefore costs only its own field, while text that is no object rejects the whole
// record. ToJson and FromJson spell out the same six keys, so a new field needs a line in both.
template <class T>
void ReadField(const Json& object, const char* key, T& field, std::string_view source, bool reportMissing) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (reportMissing)
            engine::Debug::LogWarning("{}: tuning key '{}' is missing; using {}", source, key, field);
        return;
    }
    // Checked before get, which would throw on a string and cut 2.5 to 2 for an int field. A float
    // field takes 2 as well as 2.5; an int field refuses even 2.0.
    const bool fits = std::is_integral_v<T> ? it->is_number_integer() : it->is_number();
    if (!fits) {
        engine::Debug::LogWarning("{}: tuning key '{}' should be {} but is {}; using {}", source, key,
                                  std::is_integral_v<T> ? "an integer" : "a number", it->type_name(), field);
        return;
    }
    field = it->get<T>();
}

}  // namespace

std::string JsonGameData::ToJson() const {
    // The ordered JSON type keeps insertion order; the library's default type would sort the keys
    // by name.
    Json j;
    j["weaponIndex"] = weaponIndex;
    j["waitBeforeShowingAdInSeconds"] = waitBeforeShowingAdInSeconds;
    j["waitBeforeStartingWantedLevel"] = waitBeforeStartingWantedLevel;
    j["waitBeforeCoolDown"] = waitBeforeCoolDown;
    j["IsDestroyOn_Collision"] = IsDestroyOn_Collision;
    j["EnemyHitAmount"] = EnemyHitAmount;
    return j.dump();
}

std::optional<JsonGameData> JsonGameData::FromJson(std::string_view text, std::string_view source,
                                                   bool reportMissing) {
    // With exceptions off, malformed text comes back as a discarded value, tested next together
    // with valid JSON of another kind, such as an array. Comments in the text are skipped.
    Json object = Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (object.is_discarded() || !object.is_object()) {
        engine::Debug::LogError("{}: the tuning record is not a JSON object; it is not used", source);
        return std::nullopt;
    }
    JsonGameData data;
    ReadField(object, "weaponIndex", data.weaponIndex, source, reportMissing);
    ReadField(object, "waitBeforeShowingAdInSeconds", data.waitBeforeShowingAdInSeconds, source,
              reportMissing);
    ReadField(object, "waitBeforeStartingWantedLevel", data.waitBeforeStartingWantedLevel, source,
              reportMissing);
    ReadField(object, "waitBeforeCoolDown", data.waitBeforeCoolDown, source, reportMissing);
    ReadField(object, "IsDestroyOn_Collision", data.IsDestroyOn_Collision, source, reportMissing);
    ReadField(object, "EnemyHitAmount", data.EnemyHitAmount, source, reportMissing);
    return data;
}

JsonGameData JsonGameData::FromSettings() {
    std::string text = engine::Settings::GetJsonText("tuning");
    // Returning early keeps an absent "tuning" object quiet; empty text would fail to parse and
    // log an error.
    if (text.empty()) return JsonGameData{};
    return FromJson(text, "settings.json", /*reportMissing=*/true).value_or(JsonGameData{});
}

REFLECT_DEFINE(JsonGameData)
