// The "TutorialOpenWorld" scene (build index 5): the guided tutorial a new player gets on the first PLAY of
// the level list. A small walled yard with the robot on its real controls and seven steps in order: look
// around, hold fire, change weapon, throw a web at the target, rope to the wall and climb, pull the crate
// with the rope, walk into the green zone. The completion panel's START GAME opens "GamePlay".
#pragma once

namespace scenes {

inline constexpr int kTutorialBuildIndex = 5;
inline constexpr const char* kTutorialSceneName = "TutorialOpenWorld";

// Registers the scene under its name and build index (calling it again changes nothing).
void RegisterTutorialScene();

}  // namespace scenes
