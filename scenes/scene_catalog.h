// The scene catalogue: registers every scene builder of the game and the engine's demonstration scenes, and
// prepares directly started scenes.
#pragma once

#include <string>

namespace scenes {

// Registers every scene (idempotent). Game scenes carry their build index; "Sandbox.*" scenes are outside it.
void RegisterAllScenes();
// The scene a run starts in when none is named: build index 0, or "Sandbox.Start" while no game scene exists.
std::string DefaultStartScene();
// Called before the first frame when a run starts directly in `scene` (anything but the consent and splash
// scenes): creates what the splash would have created.
void PrepareDirectStart(const std::string& scene);

}  // namespace scenes
