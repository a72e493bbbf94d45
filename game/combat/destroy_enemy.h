// DestroyEnemy: on spawned enemies. Once the enemy is farther than clearDistance from the population's
// centre (the object that follows the player) and no camera sees its body, it leaves the mission list and is
// destroyed half a second later; its destruction frees its place in the population budget.
#pragma once

#include "engine/core.h"

namespace engine {
class Renderer;
}
class HumanoidAi;

class DestroyEnemy : public engine::Component {
public:
    float clearDistance = 150.0f;             // metres
    engine::Ref<engine::GameObject> myRoot;   // not used by the logic
    engine::Ref<engine::GameObject> Minimap;  // not used by the logic
    engine::Ref<engine::Renderer> myBody;     // the body whose visibility keeps the enemy
    bool human = true;                        // an enemy on foot: cleared when far and unseen
    bool vehicle = false;                     // not used by the logic
    engine::Ref<HumanoidAi> m_humanoid;       // taken before the first frame

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool clearing_ = false;   // the destruction has been asked for
    float startedAt_ = 0.0f;  // game seconds
    engine::EventHandle onDead_;
};

REFLECT_OUT_OF_LINE(DestroyEnemy, FIELD(clearDistance), FIELD(myRoot), FIELD(Minimap), FIELD(myBody),
                    FIELD(human), FIELD(vehicle), FIELD(m_humanoid))
