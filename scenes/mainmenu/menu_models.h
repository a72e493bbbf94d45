// The main menu's 3D stage: the environment (a night-lit yard with the city's towers behind), the robot
// plate and the bike plate (turntables), the three robots and the three cars of the garages, a sun and the
// camera that frames them.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace scenes {

struct MenuStage {
    engine::GameObject* environment = nullptr;  // floor, podium and skyline
    engine::GameObject* robotPlate = nullptr;   // the garage's turntable ring for robots
    engine::GameObject* bikePlate = nullptr;    // the garage's turntable ring for cars
    std::vector<engine::GameObject*> robots;    // display robots 0, 1, 2 (blue, yellow, red)
    std::vector<engine::GameObject*> cars;      // display cars 0, 1, 2 (yellow, red, blue), on the bike plate
};

// Builds the stage in the scene being built; models start hidden (the menu shows them).
MenuStage BuildMenuStage();

// Turns its object slowly about the vertical axis (the garage's turntables).
class Turntable : public engine::Component {
public:
    float degreesPerSecond = 18.0f;
    void Update() override;
};
REFLECT_OUT_OF_LINE(Turntable, FIELD(degreesPerSecond))

}  // namespace scenes
