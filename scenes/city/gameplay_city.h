// The city of a game-play scene: AddCityToGamePlay generates and builds the city from a seed, sets the sky,
// the fog and the sun, keeps traffic cars circulating on its roads, puts the minimap in a HUD corner and adds
// the free camera (which flies from the start while the scene has no player).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core.h"
#include "packages/minimap/minimap_plan.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_layout.h"

namespace pkg {
class Minimap;
class TrafficPool;
}  // namespace pkg

namespace scenes {

class CityTrafficKeeper;
class FreeCamera;

// What AddCityToGamePlay made, for the scene builder that places the player and the game's systems.
struct GamePlayCity {
    std::shared_ptr<const CityLayout> layout;  // the generated plan (markers, player start, road graph)
    CityObjects objects;                       // the scene objects built from it
    engine::Ref<pkg::TrafficPool> trafficPool;
    engine::Ref<CityTrafficKeeper> traffic;
    engine::Ref<pkg::Minimap> minimap;  // follows the player marker, else the main camera
    engine::Ref<FreeCamera> freeCamera;
};

// The time of day a city is lit for: the career's daylight, or the open world's dusk (a low warm sun, a
// darker sky and ambient, so lamps and the police's flashing lights show on the street).
enum class CityLight { Day, Dusk };

// Builds into the scene under construction: the city of `seed` under `parent` (nullptr: scene roots), the
// sky, fog and sun for `light`, the traffic, the minimap and the free camera. The minimap goes into the top-right corner
// of `hud` (a UI object under a canvas); without one, into the object named "HUD" if the scene has one,
// else into a canvas of its own ("MinimapCanvas").
GamePlayCity AddCityToGamePlay(engine::GameObject* parent = nullptr, uint32_t seed = engine::Random::seed(),
                               engine::GameObject* hud = nullptr, CityLight light = CityLight::Day);

// The minimap of the city in the top-right corner of `hud` (nullptr: the object named "HUD" if the scene has
// one, else a canvas of its own, "MinimapCanvas"), turning with what it follows.
pkg::Minimap* AddCityMinimap(const CityLayout& layout, engine::GameObject* hud = nullptr);

// The sky colours, the distance fog and the sun of the city (a "Sun" object with the Light).
void SetCitySkyAndSun(CityLight light = CityLight::Day);

// The city seen from above as minimap rectangles: land, grass, roads, sidewalks, lots, parks, plazas,
// buildings, the quay and the water.
pkg::MinimapPlan CityMinimapPlan(const CityLayout& layout);

}  // namespace scenes
