// The player's controls in words, for the pause panel and the HUD hint: each action with the keys bound to
// it now (the defaults when nothing is bound yet).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace scenes::gameplay {

// (action, keys) rows: ("MOVE", "W A S D / ARROWS"), ("JUMP", "SPACE"), ...
std::vector<std::pair<std::string, std::string>> ControlRows();
// One short line of the main actions ("WASD MOVE  ·  SPACE JUMP  ·  ...").
std::string ControlsHint();

}  // namespace scenes::gameplay
