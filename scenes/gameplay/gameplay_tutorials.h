// The game-play scene's part for the in-level tutorial: the lesson line on the HUD, the lessons (move, look,
// jump, aim, then punch), the sequencer, and the level start that asks for it while "Tu" is not yet 1.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

class TutorialManager;

namespace scenes::gameplay {

void BuildTutorials(Parts& parts);
TutorialManager* TutorialsOf(const Parts& parts);  // the scene's sequencer (nullptr before BuildTutorials)

}  // namespace scenes::gameplay
