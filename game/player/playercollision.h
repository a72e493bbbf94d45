// playercollision: what the player's body does to what it touches. Falling into water (a solid contact
// with an object tagged "water") fails the level; when the game data's IsDestroyOn_Collision is 1, running
// into enemies, traffic cars and pedestrians harms them (the robot rolls off a surviving enemy and stabs a
// pedestrian). Enemies, traffic cars and pedestrians are reached by type.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {
class Animator;
}

class playercollision : public engine::Component {
public:
    enum class PlayerType : int32_t { robot = 0, car = 1, spider = 2, tank = 3 };

    PlayerType currentPlayer = PlayerType::robot;  // which form this body is (scene set-up)

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayOnRobot(const char* state);
};

REFLECT_ENUM(playercollision::PlayerType, robot, car, spider, tank)
REFLECT_OUT_OF_LINE(playercollision, FIELD(currentPlayer))
