// The game-play scene's part for pickups around the player, the gift overlay and the unlock offer, and the
// countdown to the beat-'em-up mode.
#pragma once

#include "engine/core/prefab.h"
#include "scenes/gameplay/gameplay_scene.h"

class PickupSpawnerScript;
class HudRewardOffers;
class SecretModeTimer1;

namespace scenes::gameplay {

// The scene set-up of the pickups round the player.
struct PickupSpawnDef {
    float searchRadius = 35.0f;        // metres round the player searched for spawn points
    float nearestDistance = 6.0f;      // metres: a spawn point nearer than this ends a pass
    float minDistanceBetween = 10.0f;  // metres between two pickups
    int generalPickups = 3;            // pickups counted at a time, and weapon pickups beside them
    int weaponPickups = 1;
    float rampReleaseDistance = 120.0f;  // metres: a ramp left this far behind frees its place
    float secretModeSeconds = 90.0f;     // game seconds until the beat-'em-up mode's button is usable
};

// What this part built, for the later parts to wire into.
struct PickupParts {
    PickupSpawnerScript* spawner = nullptr;  // its spawnedPickups() are the pickups standing now
    HudRewardOffers* offers = nullptr;       // the HUD's gift and new-car buttons
    SecretModeTimer1* secretMode = nullptr;  // the HUD's countdown to the beat-'em-up mode
    engine::Prefab healthDrop;               // the health refiller template (the gangsters' drop)
};

void BuildPickups(Parts& parts, const PickupSpawnDef& def = PickupSpawnDef());

}  // namespace scenes::gameplay
