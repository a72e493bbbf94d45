// The "BeatumupGameplay" scene (build index 6): the secret mode's side-on fighting arena. A street between
// a row of shop fronts and the kerb, seen from the side by the framing camera; the robot fights waves of
// gangsters with punches and kicks, can ride the bull for a while, and after the last wave the level-complete
// panel hands over to the city, a restart or an interstitial.
#pragma once

#include "engine/core/scene.h"

namespace scenes {

inline constexpr int kBeatumupBuildIndex = 6;

void RegisterBeatumupScene();
void BuildBeatumupScene(engine::Scene& scene);

}  // namespace scenes
