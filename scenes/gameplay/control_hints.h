// The player's controls in words, for the pause panel and the HUD hint: each action with the keys bound to
// it now (the defaults when nothing is bound yet).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace scenes::gameplay {

// (action, keys) rows: ("MOVE", "W A S D / ARROWS"), ("JUMP", "SPACE"), ...
std::vector<std::pair<std::string, std::string>> ControlRows();
// The first key of a named button as a player reads it ("2", "LEFT SHIFT"); "" when it has none.
std::string ButtonKeyText(const std::string& name);
// One short line of the main actions ("WASD MOVE  ·  SPACE JUMP  ·  ...").
std::string ControlsHint();
// The same for a game controller, whose mapping is fixed.
std::string ControllerHint();

}  // namespace scenes::gameplay
