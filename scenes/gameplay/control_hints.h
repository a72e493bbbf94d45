// The player's controls in words, for the pause panel and the HUD hint: each action with the keys bound to
// it now (the defaults when nothing is bound yet). ControlHintLine keeps the HUD's hint line on the form
// the player is in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace scenes::gameplay {

// (action, keys) rows: ("MOVE", "W A S D / ARROWS"), ("JUMP", "SPACE"), ...
std::vector<std::pair<std::string, std::string>> ControlRows();
// The first key of a named button as a player reads it ("2", "LEFT SHIFT"); "" when it has none.
std::string ButtonKeyText(const std::string& name);
// One short line of the main actions ("WASD MOVE  ·  SPACE JUMP  ·  ...") of the robot.
std::string ControlsHint();
// The same for a form (PlayerManager::Player: robot 0, bike 1, car 2, flying car 3, tank 4): its own moves,
// the forms it can turn into and the pause key. Another value gives the robot's line.
std::string ControlsHint(int form);
// The same for a game controller, whose mapping is fixed.
std::string ControllerHint();

// The HUD's key hint line: rewritten when the player's form changes (and on Refresh, after a rebinding).
class ControlHintLine : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Update() override;  // one comparison a frame; the text is built only on a change of form
    void Refresh();          // writes the current form's line now
    int shownForm() const { return shownForm_; }

private:
    int shownForm_ = -1;
};

}  // namespace scenes::gameplay
