// FormLog: follows the player's current form through a run for the run report and the status lines. Each
// frame it reads the scene's player manager (by its registered name, so a scene without one is simply
// "no player"): which form is current and where it is. A form counts as used once it has been current for a
// second ("player.forms_used"); the path of the current form adds up into "player.distance_m", leaving out
// jumps of more than 5 m within one frame (form changes and resets put the player somewhere new).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace app {

class FormLog {
public:
    void AfterFrame();

    bool hasPlayer() const { return hasPlayer_; }
    const std::string& form() const { return form_; }  // "robot", "bike", "car", "flyingcar", "tank"
    engine::GameObject* player() const { return player_.get(); }  // the current form's object
    engine::Vector3 position() const { return position_; }
    float speed() const { return speed_; }  // m/s over the last frame of game time

private:
    engine::Ref<engine::Component> manager_;
    engine::Ref<engine::GameObject> player_;
    int sceneLoads_ = -1;  // the scene load the manager was looked up for
    bool hasPlayer_ = false;
    std::string form_;          // the current form
    double formSince_ = 0;      // game time when it became current
    bool formCounted_ = false;  // already in the used list
    engine::Vector3 position_{0.0f};
    float speed_ = 0.0f;
};

}  // namespace app
