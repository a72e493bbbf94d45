// The game's start-up scenes: "Consent" (build index 0), "Splash" (1) and the plain "MainMenu" (2).
#pragma once

namespace scenes {

// Registers the three scenes (idempotent).
void RegisterGameScenes();

}  // namespace scenes
