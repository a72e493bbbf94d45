// JsonGameData: the tuning record other subsystems read through the global game manager (ad timer, wanted
// level waits, body-contact damage switch, enemy hit damage). Its field names are also its JSON keys; the
// game's copy comes from the "tuning" object of settings.json.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"

struct JsonGameData {
    int weaponIndex = 0;                      // not read
    int waitBeforeShowingAdInSeconds = 200;   // seconds of the in-level ad timer
    float waitBeforeStartingWantedLevel = 2;  // seconds before the wanted level rises
    float waitBeforeCoolDown = 2;             // seconds before the wanted level cools down
    int IsDestroyOn_Collision = 1;            // 1: the player's body harms what it touches; else off
    int EnemyHitAmount = 10;                  // damage of one humanoid enemy hit

    // The record as one JSON object, keys in declaration order.
    std::string ToJson() const;

    // Parses a JSON object. Keys it lacks keep the defaults of a new record (with one warning each when
    // `reportMissing`); a key of the wrong type keeps its default with one warning naming it. Text that is
    // not a JSON object logs one error naming `source` and gives nullopt.
    static std::optional<JsonGameData> FromJson(std::string_view text, std::string_view source,
                                                bool reportMissing = false);

    // The record from the "tuning" object of the loaded settings; defaults when there is none.
    static JsonGameData FromSettings();
};

REFLECT_OUT_OF_LINE(JsonGameData, FIELD(weaponIndex), FIELD(waitBeforeShowingAdInSeconds),
                    FIELD(waitBeforeStartingWantedLevel), FIELD(waitBeforeCoolDown),
                    FIELD(IsDestroyOn_Collision), FIELD(EnemyHitAmount))
